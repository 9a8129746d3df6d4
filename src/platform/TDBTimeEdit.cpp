#include "platform/TDBTimeEdit.h"

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "platform/TFieldLink.h"

TDBTimeEdit::TDBTimeEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QTimeEdit(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setDisplayFormat(LocaleFormats::shortTimeFormat());
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(DateTime::fromTime(time())); },
        [this](const QVariant& value) {
            setTime(DateTime::toTime(DateTime::timePart(value.toDouble())));
        });
    connect(this, &QTimeEdit::timeChanged, m_link, &TFieldLink::controlChanged);
}
