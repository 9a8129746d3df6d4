/*
 * Binds a check box to a field and writes the matching value each time it is toggled.
 */
#include "widgets/TDBCheckBox.h"

#include "widgets/TFieldLink.h"

TDBCheckBox::TDBCheckBox(TClientDataset* dataset, const QString& field, const QString& text,
                         QWidget* parent, const QVariant& checkedValue,
                         const QVariant& uncheckedValue)
    : QCheckBox(text, parent) {
    m_link = new TFieldLink(
        dataset, field, this,
        [this, checkedValue, uncheckedValue] {
            return isChecked() ? checkedValue : uncheckedValue;
        },
        [this, checkedValue](const QVariant& value) {
            // The values are compared as text, so a stored "y" against "Y", or a null value, shows
            // unticked.
            setChecked(!value.isNull() && value.toString() == checkedValue.toString());
        });
    connect(this, &QCheckBox::toggled, m_link, &TFieldLink::controlChanged);
}
