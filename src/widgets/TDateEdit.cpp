#include "widgets/TDateEdit.h"

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"

#include <QCalendarWidget>
#include <QKeyEvent>

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    // Two-digit years would be read in the century of the shown date, which for
    // a blank edit is the 1800s.
    setDisplayFormat(LocaleFormats::shortDateFormatFullYear());
    setMinimumDate(DateTime::epoch()); // day 0 stands for "no date"
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    calendarWidget()->installEventFilter(this);
}

void TDateEdit::setPopupCaption(const QString& caption) {
    calendarWidget()->setWindowTitle(caption);
    calendarWidget()->setAccessibleName(caption);
}

double TDateEdit::dateValue() const {
    return isBlank() ? 0.0 : DateTime::fromDate(date());
}

void TDateEdit::setDateValue(double value) {
    setDate(value <= 0 ? minimumDate() : DateTime::toDate(value));
}

void TDateEdit::stepBy(int steps) {
    if (isBlank())
        setDate(QDate::currentDate());
    else
        QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled TDateEdit::stepEnabled() const {
    if (isBlank() && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDateEdit::stepEnabled();
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        setDate(minimumDate());
        return;
    }
    // The blank text has no sections to type into: typing starts from today's
    // date with its first section selected, so the typed digits replace it.
    const QString text = event->text();
    if (isBlank() && !text.isEmpty() && text.at(0).isDigit()) {
        setDate(QDate::currentDate());
        setSelectedSection(sectionAt(0));
    }
    QDateEdit::keyPressEvent(event);
}

// One Tab stop: Tab leaves the date at once (a blank one has no sections to
// step through at all); the arrow keys and the typed separator move between
// its day, month and year.
bool TDateEdit::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendarWidget() && event->type() == QEvent::Show && isBlank()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
