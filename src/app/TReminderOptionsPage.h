#pragma once

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QTimeEdit;
struct ReminderSettings;

// The options' page of budgets, targets and reminders: the budget alerts'
// thresholds, the hours of a day and a week, the working days and hours, and
// each reminder on or off.
class TReminderOptionsPage : public QWidget {
    Q_OBJECT

public:
    explicit TReminderOptionsPage(QWidget* parent = nullptr);

    void Show(const ReminderSettings& settings);
    // The page's values over `settings`, which keeps what the page does not show.
    void Store(ReminderSettings& settings) const;

    QSpinBox* Thresholds[3];
    QCheckBox* CountNonBillable;
    QDoubleSpinBox* DayTarget;
    QDoubleSpinBox* WeekTarget;
    QCheckBox* WorkDays[7]; // Monday first
    QTimeEdit* WorkStart;
    QTimeEdit* WorkEnd;
    QCheckBox* RemindNoTimer;
    QSpinBox* NoTimerMinutes;
    QCheckBox* RemindLongRun;
    QSpinBox* LongRunHours;
    QCheckBox* RemindTargetMet;
    QCheckBox* RemindEmptyDay;
    QCheckBox* PausedToday;
};
