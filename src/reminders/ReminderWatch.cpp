/*
 * Checks once a minute whether a desktop reminder is due and shows it. A minute timer calls Tick,
 * which reloads the reminder settings, asks the injected Timer callbacks whether a run is being
 * timed, and runs the four checks in a fixed order, but only within working hours on a day that is
 * not paused. The checks share that one loaded settings object, and two of them write day stamps
 * into it and save it, so once-a-day state survives a restart. The count of active minutes and the
 * long-run flag live only in members. The look at the last working day is armed only by
 * ProgramStarted, never by Tick alone.
 */
#include "reminders/ReminderWatch.h"

#include "base/ReminderSettings.h"
#include "data/TdmData.h"
#include "data/WorkedHours.h"
#include "dataset/DatabaseError.h"
#include "platform/Clock.h"
#include "platform/DesktopNotice.h"
#include "platform/IdleSource.h"

#include <QLocale>

#include <utility>

namespace {

// One minute in milliseconds (60000); the hour thresholds below are built as 60 times this.
constexpr qint64 ReminderMinuteMSecs = 60 * 1000;

// The person is at the computer: input within the last minute.
bool personActive() {
    // An empty idle value counts as away, so without an idle time the no-timer count never grows.
    // For example, 30000 ms idle is active and 60000 ms is not.
    const std::optional<qint64> idle = DesktopIdle().idleMSecs();
    return idle && *idle < ReminderMinuteMSecs;
}

// The settings' state changes are kept for the next start; a file that cannot
// be written only means a reminder may come once more.
void keepReminderState(const ReminderSettings& settings) {
    QString error;
    settings.Save(error);
}

} // namespace

ReminderWatch::ReminderWatch(Timer timer, QObject* parent)
    : QObject(parent), m_timer(std::move(timer)) {
    setObjectName(QStringLiteral("ReminderWatch"));
    // Whole-second accuracy is enough for minute counting. The timer starts here, so ticks come
    // even if ProgramStarted is never called.
    m_minute.setInterval(int(ReminderMinuteMSecs));
    m_minute.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_minute, &QTimer::timeout, this, &ReminderWatch::Tick);
    m_minute.start();
}

bool ReminderWatch::mayRemind(const ReminderSettings& settings) const {
    const QDateTime now = Clock::now();
    // The pause is a date compared with today, so it lapses at midnight without being cleared.
    return settings.pausedOn != now.date() && settings.atWork(now);
}

void ReminderWatch::Tick() {
    if (!dmData)
        return; // the database is closed
    ReminderSettings settings = ReminderSettings::Load();
    // A Timer without a running callback is treated as no run being timed.
    const std::optional<Duration> run = m_timer.running ? m_timer.running() : std::nullopt;
    // Clearing the flag only while nothing runs makes the long-run notice come once per run, even
    // across ticks outside working hours.
    if (!run)
        m_longRunTold = false;
    // Outside working hours or on a paused day, the active-minute count restarts from zero.
    if (!mayRemind(settings)) {
        m_activeMinutes = 0;
        return;
    }
    // The last-working-day check goes first. A database error in any check skips the checks after
    // it for this minute only.
    try {
        tellEmptyWorkDay(settings);
        tellNoTimer(settings, run.has_value());
        tellLongRun(settings, run);
        tellTargetMet(settings, run);
    } catch (const EDatabaseError&) {
        // The next minute looks again.
    }
}

// The last working day is looked at once a day, at the first start within
// working hours or, started before them, when they begin.
void ReminderWatch::ProgramStarted() {
    // The flag stays set through ticks outside working hours, because tellEmptyWorkDay only runs
    // after mayRemind passes. It clears at the first tick within them.
    m_lookAtLastWorkDay = ReminderSettings::Load().emptyDayLookedOn != Clock::now().date();
    Tick();
}

void ReminderWatch::PauseForToday() {
    ReminderSettings settings = ReminderSettings::Load();
    // Only the date is stored. PausedToday and mayRemind compare it with today, and the counters
    // are left as they are.
    settings.pausedOn = Clock::now().date();
    keepReminderState(settings);
}

bool ReminderWatch::PausedToday() const {
    return ReminderSettings::Load().pausedOn == Clock::now().date();
}

void ReminderWatch::tellNoTimer(const ReminderSettings& settings, bool running) {
    // Counts consecutive minutes at the computer with no run. A minute with a run or while away
    // resets it. With noTimerMinutes 15, the notice comes on the 15th such minute, then the count
    // restarts.
    m_activeMinutes = !running && personActive() ? m_activeMinutes + 1 : 0;
    if (!settings.remindNoTimer || m_activeMinutes < settings.noTimerMinutes)
        return;
    m_activeMinutes = 0;
    // The buttons answer by key. A button whose Timer callback is empty does nothing.
    DesktopNotices::Show({tr("No timer is running"),
                          tr("You have been working for %n minute(s) without a timer.", nullptr,
                             settings.noTimerMinutes),
                          {{QStringLiteral("start"), tr("Start the last project")},
                           {QStringLiteral("week"), tr("Open the Week")}}},
                         [this](const QString& key) {
                             if (key == QLatin1String("start") && m_timer.startLast)
                                 m_timer.startLast();
                             else if (key == QLatin1String("week") && m_timer.openWeek)
                                 m_timer.openWeek();
                         });
}

void ReminderWatch::tellLongRun(const ReminderSettings& settings,
                                const std::optional<Duration>& run) {
    // The threshold is longRunHours × 3,600,000 ms; for 8 hours that is 28,800,000 ms.
    // m_longRunTold keeps it to one notice per run.
    if (!settings.remindLongRun || !run || m_longRunTold ||
        run->msecs() < settings.longRunHours * 60 * ReminderMinuteMSecs)
        return;
    m_longRunTold = true;
    DesktopNotices::Show({tr("The timer is still running"),
                          tr("The timer has run for %n hour(s). Stop it if you forgot to.", nullptr,
                             settings.longRunHours),
                          {}});
}

void ReminderWatch::tellTargetMet(ReminderSettings& settings, const std::optional<Duration>& run) {
    const QDate today = Clock::now().date();
    // The targetMetOn stamp limits this to once a day, and a day target of zero or less turns it
    // off.
    if (!settings.remindTargetMet || settings.targetMetOn == today || settings.dayTargetHours <= 0)
        return;
    // The running run's milliseconds become hours by dividing by 3,600,000. For example, 6.5
    // recorded hours plus a 90-minute run gives 8.0, which meets a target of 8.
    const double hours = WorkedHours::Of(today, WorkedHours::WeekStart(today)).day +
                         (run ? double(run->msecs()) / (60 * ReminderMinuteMSecs) : 0.0);
    if (hours < settings.dayTargetHours)
        return;
    // The stamp is saved before the notice shows, so a restart the same day does not repeat it.
    settings.targetMetOn = today;
    keepReminderState(settings);
    DesktopNotices::Show(
        {tr("Today's target is met"),
         tr("You have worked %1 hours today, your target of %2 hours is met.")
             .arg(QLocale().toString(hours, 'f', 1), QLocale().toString(settings.dayTargetHours)),
         {}});
}

void ReminderWatch::tellEmptyWorkDay(ReminderSettings& settings) {
    if (!m_lookAtLastWorkDay)
        return;
    // The look is marked done and stamped before anything else, even when this reminder is turned
    // off.
    m_lookAtLastWorkDay = false;
    settings.emptyDayLookedOn = Clock::now().date();
    keepReminderState(settings);
    if (!settings.remindEmptyYesterday || settings.workDays.isEmpty())
        return;
    // Walks back from yesterday to the nearest working day. The empty-workDays test above is what
    // lets this loop end.
    QDate day = Clock::now().date().addDays(-1);
    while (!settings.isWorkDay(day))
        day = day.addDays(-1);
    if (WorkedHours::AnyOn(day))
        return;
    DesktopNotices::Show(
        {tr("No timesheets on %1").arg(QLocale().toString(day, QLocale::LongFormat)),
         tr("%1 has no timesheets. Enter what you worked while you remember.")
             .arg(QLocale().toString(day, QLocale::LongFormat)),
         {{QStringLiteral("week"), tr("Open the Week")}}},
        [this](const QString& key) {
            if (key == QLatin1String("week") && m_timer.openWeek)
                m_timer.openWeek();
        });
}
