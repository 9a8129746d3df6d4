#include "widgets/TDBTimeEdit.h"

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "platform/TypedText.h"
#include "widgets/DateTimeTyping.h"
#include "widgets/TFieldLink.h"

#include <QKeyEvent>
#include <QLineEdit>

TDBTimeEdit::TDBTimeEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QTimeEdit(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setDisplayFormat(LocaleFormats::shortTimeFormat());
    DateTimeTyping::Reading reading = DateTimeTyping::TimeOfDay(this);
    reading.show = [this](const QDateTime& value) { show(value.time()); };
    reading.isEmpty = [this] { return m_blank; };
    m_typing = new DateTimeTyping(this, lineEdit(), reading);
    // A time typed into the empty edit is in the row as soon as it reads whole,
    // as every typed value is.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_blank && typing() && TypedText::ParseTimeOfDay(text)) {
            m_blank = false;
            m_link->controlChanged();
        }
    });
    setEmptyAllowed(true);
    m_link = new TFieldLink(
        dataset, field, this,
        [this] { return m_blank ? QVariant() : QVariant(DateTime::fromTime(shownTime())); },
        [this](const QVariant& value) {
            show(value.isNull()
                     ? std::nullopt
                     : std::optional(DateTime::toTime(DateTime::timePart(value.toDouble()))));
        });
    connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (m_blank && !m_showing) {
            // A time set in code, or stepped to, is no longer empty.
            m_blank = false;
            if (!typing())
                lineEdit()->setText(textFromDateTime(dateTime()));
        }
        m_link->controlChanged();
    });
}

void TDBTimeEdit::show(std::optional<QTime> time) {
    const bool emptied = m_blank != !time;
    m_blank = !time;
    m_showing = true;
    setTime(time.value_or(QTime(0, 0)));
    m_showing = false;
    // The same time of day set again shows nothing new, empty or not.
    lineEdit()->setText(textFromDateTime(dateTime()));
    if (emptied && m_link)
        m_link->controlChanged();
}

// The time as far as the text shows it: a stored value with seconds that the
// user did not touch reads back unchanged.
QTime TDBTimeEdit::shownTime() const {
    const QTime t = time();
    return displayedSections().testFlag(SecondSection) ? QTime(t.hour(), t.minute(), t.second())
                                                       : QTime(t.hour(), t.minute());
}

void TDBTimeEdit::setEmptyAllowed(bool allowed) {
    m_emptyAllowed = allowed;
    m_typing->setEmpty(allowed ? std::function<void()>([this] { show(std::nullopt); })
                               : std::function<void()>());
}

QString TDBTimeEdit::TakeTyped() {
    return m_typing->take();
}

void TDBTimeEdit::stepBy(int steps) {
    if (m_blank)
        show(QTime(0, 0));
    QTimeEdit::stepBy(steps);
}

void TDBTimeEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && !isReadOnly()) {
        if (m_emptyAllowed)
            show(std::nullopt);
        return;
    }
    QTimeEdit::keyPressEvent(event);
}

// One Tab stop, as every field: the arrow keys move between hours and minutes.
bool TDBTimeEdit::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

bool TDBTimeEdit::typing() const {
    return m_typing && m_typing->typing();
}

QValidator::State TDBTimeEdit::validate(QString& input, int& pos) const {
    if (typing())
        return m_typing->validate(input);
    if (m_blank && input.isEmpty())
        return QValidator::Acceptable;
    return QTimeEdit::validate(input, pos);
}

void TDBTimeEdit::fixup(QString& input) const {
    if (!typing() && !m_blank)
        QTimeEdit::fixup(input);
}

QDateTime TDBTimeEdit::dateTimeFromText(const QString& text) const {
    if (typing())
        return m_typing->read(text);
    return m_blank && text.isEmpty() ? dateTime() : QTimeEdit::dateTimeFromText(text);
}

QString TDBTimeEdit::textFromDateTime(const QDateTime& dateTime) const {
    return m_blank ? QString() : QTimeEdit::textFromDateTime(dateTime);
}
