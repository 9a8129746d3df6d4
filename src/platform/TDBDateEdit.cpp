#include "platform/TDBDateEdit.h"

#include "platform/DateTime.h"
#include "platform/LocaleFormats.h"
#include "platform/TFieldLink.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

// Two-digit years would be read in the century of the shown date, which for a
// blank edit is the 1800s: always show and type four.
QString fourDigitYears(QString format) {
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

TDBDateEdit::TDBDateEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(fourDigitYears(LocaleFormats::shortDateFormat()));
    setMinimumDate(DateTime::epoch()); // day 0 stands for "no date"
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    calendarWidget()->installEventFilter(this);
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(dateValue()); },
        [this](const QVariant& value) { setDateValue(value.toDouble()); });
    connect(this, &QDateEdit::dateChanged, m_link, &TFieldLink::controlChanged);
}

void TDBDateEdit::setPopupCaption(const QString& caption) {
    calendarWidget()->setWindowTitle(caption);
    calendarWidget()->setAccessibleName(caption);
}

double TDBDateEdit::dateValue() const {
    return date() == minimumDate() ? 0.0 : DateTime::fromDate(date());
}

void TDBDateEdit::setDateValue(double value) {
    setDate(value <= 0 ? minimumDate() : DateTime::toDate(value));
}

void TDBDateEdit::stepBy(int steps) {
    if (date() == minimumDate())
        setDate(QDate::currentDate());
    else
        QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled TDBDateEdit::stepEnabled() const {
    if (date() == minimumDate() && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDateEdit::stepEnabled();
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event) {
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
    if (date() == minimumDate() && !text.isEmpty() && text.at(0).isDigit()) {
        setDate(QDate::currentDate());
        setSelectedSection(sectionAt(0));
    }
    QDateEdit::keyPressEvent(event);
}

bool TDBDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendarWidget() && event->type() == QEvent::Show && date() == minimumDate()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
