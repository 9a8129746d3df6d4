/*
 * A time edit that hands validation and parsing to DateTimeTyping while someone is typing, and to
 * QTimeEdit otherwise.
 */
#include "widgets/TTimeOfDayEdit.h"

#include "widgets/DateTimeTyping.h"

#include <QLineEdit>

TTimeOfDayEdit::TTimeOfDayEdit(QWidget* parent) : QTimeEdit(parent) {
    m_typing = new DateTimeTyping(this, lineEdit(), DateTimeTyping::TimeOfDay(this));
}

QString TTimeOfDayEdit::TakeTyped() {
    return m_typing->take();
}

// One Tab stop: the arrow keys move between hours and minutes.
bool TTimeOfDayEdit::focusNextPrevChild(bool next) {
    // Calls QWidget's version and skips QDateTimeEdit's own, which would use Tab to step between
    // sections.
    return QWidget::focusNextPrevChild(next);
}

bool TTimeOfDayEdit::typing() const {
    // m_typing is still null while the base class shows its first value, so the base handles those
    // calls.
    return m_typing && m_typing->typing();
}

QValidator::State TTimeOfDayEdit::validate(QString& input, int& pos) const {
    return typing() ? m_typing->validate(input) : QTimeEdit::validate(input, pos);
}

void TTimeOfDayEdit::fixup(QString& input) const {
    if (!typing())
        QTimeEdit::fixup(input);
}

QDateTime TTimeOfDayEdit::dateTimeFromText(const QString& text) const {
    return typing() ? m_typing->read(text) : QTimeEdit::dateTimeFromText(text);
}
