/*
 * Builds the options page for budgets, targets and reminders from small helpers. The helpers name
 * each control, pair each label with its buddy and an accessible name, and tie a reminder's switch
 * to its amount. Show copies a ReminderSettings into the controls and Store reads them back, so
 * the two must cover the same fields in the same units. WorkDays is indexed by weekday number
 * minus one in both, Monday at 0, whatever order the locale gives the boxes on screen. PausedToday
 * stands for a pause date, which counts only when it is today's date.
 */
#include "app/TReminderOptionsPage.h"

#include "base/ReminderSettings.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

template <class Widget> Widget* reminderNamed(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QLabel* reminderBuddy(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    // The accessible name drops the mnemonic ampersand and the colon, so "&First alert at:" is
    // read as "First alert at".
    control->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
}

QSpinBox* reminderSpin(const char* name, int low, int high, const QString& suffix) {
    auto* box = reminderNamed(new QSpinBox, QLatin1String(name));
    box->setRange(low, high);
    box->setSuffix(suffix);
    box->setMaximumWidth(110);
    return box;
}

QDoubleSpinBox* reminderHours(const char* name, double high) {
    auto* box = reminderNamed(new QDoubleSpinBox, QLatin1String(name));
    box->setRange(0, high);
    box->setDecimals(2);
    // The suffix is translated in QObject's context, not the page's.
    box->setSuffix(QObject::tr(" h"));
    box->setMaximumWidth(110);
    return box;
}

QTimeEdit* reminderTimeEdit(const char* name) {
    auto* edit = reminderNamed(new QTimeEdit, QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setMaximumWidth(110);
    return edit;
}

// A reminder's switch with its amount beside it.
QWidget* reminderSwitch(QCheckBox* check, QSpinBox* amount, const QString& amountName) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(check);
    layout->addWidget(amount);
    layout->addStretch();
    amount->setAccessibleName(amountName);
    // The amount follows its switch only on a toggle; setChecked with an unchanged state emits no
    // toggled, which is why Show also sets the enabled state itself.
    QObject::connect(check, &QCheckBox::toggled, amount, &QWidget::setEnabled);
    return row;
}

} // namespace

TReminderOptionsPage::TReminderOptionsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabReminders"));
    auto* page = new QVBoxLayout(this);

    auto* budgets =
        reminderNamed(new QGroupBox(tr("Budget alerts")), QStringLiteral("GroupBoxBudgets"));
    auto* budgetFields = new QFormLayout(budgets);
    const QString captions[] = {tr("&First alert at:"), tr("Seco&nd alert at:"),
                                tr("&Third alert at:")};
    for (int i = 0; i < 3; ++i) {
        // The empty name is replaced at once by the numbered one. A threshold of 0, the minimum,
        // means no alert.
        Thresholds[i] = reminderSpin("", 0, 999, tr(" %"));
        Thresholds[i]->setObjectName(QStringLiteral("BudgetThreshold%1").arg(i + 1));
        // The special text is shown at the minimum value, so 0 reads "Off".
        Thresholds[i]->setSpecialValueText(tr("Off"));
        budgetFields->addRow(reminderBuddy(captions[i], Thresholds[i]), Thresholds[i]);
    }
    CountNonBillable = reminderNamed(new QCheckBox(tr("Count non-&billable time towards budgets")),
                                     QStringLiteral("CountNonBillable"));
    budgetFields->addRow(CountNonBillable);
    page->addWidget(budgets);

    auto* targets = reminderNamed(new QGroupBox(tr("Targets and working time")),
                                  QStringLiteral("GroupBoxTargets"));
    auto* targetFields = new QFormLayout(targets);
    DayTarget = reminderHours("DayTarget", 24);
    WeekTarget = reminderHours("WeekTarget", 168);
    targetFields->addRow(reminderBuddy(tr("Hours a &day:"), DayTarget), DayTarget);
    targetFields->addRow(reminderBuddy(tr("Hours a &week:"), WeekTarget), WeekTarget);
    auto* days = new QWidget;
    days->setObjectName(QStringLiteral("WorkDays"));
    auto* dayRow = new QHBoxLayout(days);
    dayRow->setContentsMargins(0, 0, 0, 0);
    const QLocale locale;
    // In the order of the locale's week.
    for (int i = 0; i < 7; ++i) {
        // Qt numbers the days Monday 1 to Sunday 7. For example, with Sunday (7) first, i=0 gives
        // (6+0)%7+1=7 and i=1 gives (6+1)%7+1=1, so the row reads Sunday, Monday, through
        // Saturday.
        const int day = (int(locale.firstDayOfWeek()) - 1 + i) % 7 + 1;
        // The slot is chosen by day number, not screen position, so Show and Store need not know
        // the display order.
        WorkDays[day - 1] = reminderNamed(new QCheckBox(locale.dayName(day, QLocale::ShortFormat)),
                                          QStringLiteral("WorkDay%1").arg(day));
        WorkDays[day - 1]->setAccessibleName(locale.dayName(day));
        dayRow->addWidget(WorkDays[day - 1]);
    }
    dayRow->addStretch();
    // This label has no buddy, since it heads a row of boxes that each carry their own day name.
    targetFields->addRow(new QLabel(tr("Working days:")), days);
    WorkStart = reminderTimeEdit("WorkStart");
    WorkEnd = reminderTimeEdit("WorkEnd");
    auto* hoursRow = new QWidget;
    auto* hoursLayout = new QHBoxLayout(hoursRow);
    hoursLayout->setContentsMargins(0, 0, 0, 0);
    hoursLayout->addWidget(WorkStart);
    // This label sits between the two times and is the buddy of the end time, while the row's own
    // label serves the start time.
    hoursLayout->addWidget(reminderBuddy(tr("&until:"), WorkEnd));
    hoursLayout->addWidget(WorkEnd);
    hoursLayout->addStretch();
    targetFields->addRow(reminderBuddy(tr("Wor&king hours from:"), WorkStart), hoursRow);
    page->addWidget(targets);

    auto* reminders = reminderNamed(new QGroupBox(tr("Reminders on working days and hours")),
                                    QStringLiteral("GroupBoxReminders"));
    auto* reminderRows = new QVBoxLayout(reminders);
    RemindNoTimer =
        reminderNamed(new QCheckBox(tr("Remind me when no ti&mer runs while I work for")),
                      QStringLiteral("RemindNoTimer"));
    NoTimerMinutes = reminderSpin("NoTimerMinutes", 1, 480, tr(" min"));
    reminderRows->addWidget(
        reminderSwitch(RemindNoTimer, NoTimerMinutes, tr("Minutes of work without a timer")));
    RemindLongRun = reminderNamed(new QCheckBox(tr("Remind me when a run &lasts longer than")),
                                  QStringLiteral("RemindLongRun"));
    LongRunHours = reminderSpin("LongRunHours", 1, 24, tr(" h"));
    reminderRows->addWidget(
        reminderSwitch(RemindLongRun, LongRunHours, tr("Hours a run may last")));
    RemindTargetMet = reminderNamed(new QCheckBox(tr("Tell me when today's tar&get is met")),
                                    QStringLiteral("RemindTargetMet"));
    RemindEmptyDay =
        reminderNamed(new QCheckBox(tr("Once a da&y, remind me of a working day without "
                                       "timesheets")),
                      QStringLiteral("RemindEmptyDay"));
    PausedToday = reminderNamed(new QCheckBox(tr("&Pause reminders for the rest of today")),
                                QStringLiteral("PausedToday"));
    for (QCheckBox* box : {RemindTargetMet, RemindEmptyDay, PausedToday})
        reminderRows->addWidget(box);
    page->addWidget(reminders);
    page->addStretch();
}

void TReminderOptionsPage::Show(const ReminderSettings& settings) {
    for (int i = 0; i < 3; ++i)
        Thresholds[i]->setValue(settings.budgetThresholds.value(i, 0));
    CountNonBillable->setChecked(settings.countNonBillable);
    DayTarget->setValue(settings.dayTargetHours);
    WeekTarget->setValue(settings.weekTargetHours);
    for (int day = 1; day <= 7; ++day)
        WorkDays[day - 1]->setChecked(settings.workDays.contains(day));
    WorkStart->setTime(settings.workStart);
    WorkEnd->setTime(settings.workEnd);
    RemindNoTimer->setChecked(settings.remindNoTimer);
    NoTimerMinutes->setValue(settings.noTimerMinutes);
    // The enabled state is set directly because setChecked emits toggled only when the state
    // changes, for example on a page still at its default.
    NoTimerMinutes->setEnabled(settings.remindNoTimer);
    RemindLongRun->setChecked(settings.remindLongRun);
    LongRunHours->setValue(settings.longRunHours);
    LongRunHours->setEnabled(settings.remindLongRun);
    RemindTargetMet->setChecked(settings.remindTargetMet);
    RemindEmptyDay->setChecked(settings.remindEmptyYesterday);
    // A pause set on an earlier day shows as unchecked.
    PausedToday->setChecked(settings.pausedOn == Clock::now().date());
}

void TReminderOptionsPage::Store(ReminderSettings& settings) const {
    settings.budgetThresholds.clear();
    for (QSpinBox* box : Thresholds) {
        // Zeros (Off) and repeated values are dropped, then the rest is sorted: boxes holding 80,
        // 0 and 50 store [50, 80].
        if (box->value() > 0 && !settings.budgetThresholds.contains(box->value()))
            settings.budgetThresholds << box->value();
    }
    std::sort(settings.budgetThresholds.begin(), settings.budgetThresholds.end());
    settings.countNonBillable = CountNonBillable->isChecked();
    settings.dayTargetHours = DayTarget->value();
    settings.weekTargetHours = WeekTarget->value();
    settings.workDays.clear();
    // Days are stored in ascending number order, Monday first, whatever their order on screen.
    for (int day = 1; day <= 7; ++day) {
        if (WorkDays[day - 1]->isChecked())
            settings.workDays << day;
    }
    settings.workStart = WorkStart->time();
    settings.workEnd = WorkEnd->time();
    settings.remindNoTimer = RemindNoTimer->isChecked();
    settings.noTimerMinutes = NoTimerMinutes->value();
    settings.remindLongRun = RemindLongRun->isChecked();
    settings.longRunHours = LongRunHours->value();
    settings.remindTargetMet = RemindTargetMet->isChecked();
    settings.remindEmptyYesterday = RemindEmptyDay->isChecked();
    const QDate today = Clock::now().date();
    // Checking the box sets today's date. Unchecking it clears a pause only if that pause is dated
    // today; a pause from another date is kept as it was.
    if (PausedToday->isChecked())
        settings.pausedOn = today;
    else if (settings.pausedOn == today)
        settings.pausedOn = QDate();
}
