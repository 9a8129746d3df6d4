/*
 * Binds a TDateEdit to a field through TFieldLink. The field is read as a double into
 * setDateValue, and each dateChanged writes dateValue back.
 */
#include "widgets/TDBDateEdit.h"

#include "widgets/TFieldLink.h"

TDBDateEdit::TDBDateEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : TDateEdit(parent) {
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(dateValue()); },
        [this](const QVariant& value) { setDateValue(value.toDouble()); });
    connect(this, &QDateTimeEdit::dateChanged, m_link, &TFieldLink::controlChanged);
}
