/*
 * Extends a date edit so that its minimum date stands for no date: it is shown blank and read as
 * 0. Typed text goes through a DateTimeTyping set up with a reader for the display format, a test
 * for partial dates, a refusal message and an emptying action. While it reports typing, validate,
 * fixup and dateTimeFromText defer to it; otherwise they defer to QDateEdit.
 */
#include "widgets/TDateEdit.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "platform/TypedText.h"
#include "widgets/DateTimeTyping.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    // Two-digit years would be read in the century of the shown date, which for
    // a blank edit is the 1800s.
    setDisplayFormat(LocaleFormats::shortDateFormatFullYear());
    setMinimumDate(DateTime::epoch()); // day 0 stands for "no date"
    // The special value text shows in place of the minimum date, so the blank date displays as a
    // space; the next line starts the edit blank.
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    calendarWidget()->installEventFilter(this);
    DateTimeTyping::Reading reading;
    reading.read = [this](const QString& text) -> std::optional<QDateTime> {
        const std::optional<QDate> day = TypedText::ParseDate(text, displayFormat());
        // The parsed day keeps the time part of the current value, so only the date changes.
        return day ? std::optional(QDateTime(*day, dateTime().time())) : std::nullopt;
    };
    reading.couldBecome = TypedText::CouldBecomeDate;
    reading.refusal = [this](const QString& text) {
        return QStringLiteral("\"%1\" is not a date: type one as %2, for example.")
            .arg(text, QLocale().toString(Clock::now().date(), displayFormat()));
    };
    // Emptying the typed text sets the minimum date, which is the blank value.
    reading.empty = [this] { setDate(minimumDate()); };
    // The typer is created only after the blank date is shown. Until then typing() is false, and
    // QDateEdit's own validation handles the text.
    m_typing = new DateTimeTyping(this, lineEdit(), reading);
}

void TDateEdit::setPopupCaption(const QString& caption) {
    calendarWidget()->setWindowTitle(caption);
    calendarWidget()->setAccessibleName(caption);
}

double TDateEdit::dateValue() const {
    return isBlank() ? 0.0 : DateTime::fromDate(date());
}

void TDateEdit::setDateValue(double value) {
    // Any value at or below 0, for example 0 or -1, gives the blank minimum date.
    setDate(value <= 0 ? minimumDate() : DateTime::toDate(value));
}

QString TDateEdit::TakeTyped() {
    return m_typing->take();
}

void TDateEdit::stepBy(int steps) {
    // A blank date jumps to today rather than one step from the minimum date; stepEnabled keeps
    // both directions open for that case.
    if (isBlank())
        setDate(Clock::now().date());
    else
        QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled TDateEdit::stepEnabled() const {
    if (isBlank() && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDateEdit::stepEnabled();
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && !isReadOnly()) {
        setDate(minimumDate());
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// One Tab stop: Tab leaves the date at once; the arrow keys move between its
// day, month and year.
bool TDateEdit::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendarWidget() && event->type() == QEvent::Show && isBlank()) {
        const QDate today = Clock::now().date();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

bool TDateEdit::typing() const {
    return m_typing && m_typing->typing();
}

QValidator::State TDateEdit::validate(QString& input, int& pos) const {
    return typing() ? m_typing->validate(input) : QDateEdit::validate(input, pos);
}

void TDateEdit::fixup(QString& input) const {
    if (!typing())
        QDateEdit::fixup(input);
}

QDateTime TDateEdit::dateTimeFromText(const QString& text) const {
    return typing() ? m_typing->read(text) : QDateEdit::dateTimeFromText(text);
}
