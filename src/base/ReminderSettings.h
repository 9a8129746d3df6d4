#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

// Budgets, targets and reminders as the person set them, kept in
// reminders.ini in the settings folder. A missing file, or a value that is
// not one, gives the default.
struct ReminderSettings {
    // Budget alerts at these percentages of a budget; non-billable time counts
    // towards an hours budget unless the person says otherwise.
    QList<int> budgetThresholds{50, 80, 100};
    bool countNonBillable = true;

    // Targets of hours worked.
    double dayTargetHours = 8;
    double weekTargetHours = 40;
    // Working days (Qt::DayOfWeek, 1 = Monday) and hours: the locale's week.
    QList<int> workDays;
    QTime workStart{9, 0};
    QTime workEnd{17, 0};

    // The reminders, each on or off.
    bool remindNoTimer = true;
    int noTimerMinutes = 15; // of activity at the computer with no timer running
    bool remindLongRun = true;
    int longRunHours = 4;
    bool remindTargetMet = true;
    bool remindEmptyYesterday = true;
    // The day the person paused reminders for; none on any other day.
    QDate pausedOn;
    // What was told already: the day's target met; the day the last working
    // day was looked at for timesheets (once a day, within working hours).
    QDate targetMetOn;
    QDate emptyDayLookedOn;

    ReminderSettings();

    static QString FileName();
    static ReminderSettings Load();
    // False with the reason when the file cannot be written.
    bool Save(QString& error) const;

    // Whether `moment` is on a working day within working hours.
    bool atWork(const QDateTime& moment) const;
    bool isWorkDay(const QDate& day) const;
};
