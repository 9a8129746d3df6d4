#include "widgets/TDBTimeEdit.h"

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "widgets/TFieldLink.h"

TDBTimeEdit::TDBTimeEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QTimeEdit(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setDisplayFormat(LocaleFormats::shortTimeFormat());
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(DateTime::fromTime(shownTime())); },
        [this](const QVariant& value) {
            setTime(DateTime::toTime(DateTime::timePart(value.toDouble())));
        });
    connect(this, &QTimeEdit::timeChanged, m_link, &TFieldLink::controlChanged);
}

// The time as far as the text shows it: a stored value with seconds that the
// user did not touch reads back unchanged.
QTime TDBTimeEdit::shownTime() const {
    const QTime t = time();
    return displayedSections().testFlag(SecondSection) ? QTime(t.hour(), t.minute(), t.second())
                                                       : QTime(t.hour(), t.minute());
}

// One Tab stop, as every field: the arrow keys and the typed separator move
// between hours and minutes.
bool TDBTimeEdit::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}
