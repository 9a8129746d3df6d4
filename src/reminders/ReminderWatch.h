#pragma once

#include "platform/Duration.h"

#include <QDate>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

struct ReminderSettings;

// The reminders of the options, each on a working day within working hours
// only and never on a day the person paused them for: no timer running after
// some minutes at the computer (the desktop's idle time tells), a run timed
// for many hours, the day's target met, and, at the day's first start, a last
// working day without timesheets. It looks once a minute, which costs next to
// nothing while a timer runs.
class ReminderWatch : public QObject {
    Q_OBJECT

public:
    // What it asks of the task timer, and what a notice's buttons do.
    struct Timer {
        // The running run's worked time; none while no run is timed.
        std::function<std::optional<Duration>()> running;
        std::function<void()> startLast;
        std::function<void()> openWeek;
    };

    explicit ReminderWatch(Timer timer, QObject* parent = nullptr);

    // A minute passed: what is due now is told.
    void Tick();
    // The program started: the day's first start looks at the last working day.
    void ProgramStarted();
    // No reminder for the rest of today.
    void PauseForToday();
    bool PausedToday() const;

private:
    bool mayRemind(const ReminderSettings& settings) const;
    void tellNoTimer(const ReminderSettings& settings, bool running);
    void tellLongRun(const ReminderSettings& settings, const std::optional<Duration>& run);
    void tellTargetMet(ReminderSettings& settings, const std::optional<Duration>& run);
    void tellEmptyWorkDay(ReminderSettings& settings);

    Timer m_timer;
    QTimer m_minute;
    int m_activeMinutes = 0;    // at the computer with no run timed
    bool m_longRunTold = false; // of the run being timed
    bool m_lookAtLastWorkDay = false;
};
