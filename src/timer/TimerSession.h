#pragma once

#include "timer/TimerRun.h"

#include <QDateTime>

// What the person says about the time they were away from a timing run.
enum class AwayAnswer {
    KeepTime,     // it was worked: nothing changes
    CountAsPause, // the minutes away are added to the run's pauses
    StopWhenLeft, // the run ends at the moment they left
};

// The timing of one task timer page: Start, the updates of the elapsed time,
// pauses, interruptions, the automatic stop and Stop. The caller passes every
// "now", so the page decides where time comes from; the page takes it from
// `now()`, the run's own clock.
class TimerSession {
public:
    // The auto-stop time is fixed here for the life of the page: the option's
    // time when the automatic stop is on, otherwise one minute before midnight.
    TimerSession(bool autoStopOn, TDateTime autoStopTime);

    bool running() const { return m_running; }
    const TimerRun& run() const { return m_run; }

    // Times the project described by `project` (keys, names, rate and choices).
    void start(const TimerRun& project, const QDateTime& now);
    // Times `run` again as it was left, with its start, totals and open pause.
    void carryOn(const TimerRun& run);

    // The run's own clock: the wall clock's moment at Start (or when the run
    // was carried on) plus the time that passed since on a clock nobody sets.
    // A computer clock set back or forward during the run changes neither its
    // worked time nor its end.
    QDateTime now() const;
    // How far the wall clock was set since then, in milliseconds (back when
    // negative); a few seconds either way are the clocks' own drift.
    qint64 clockSetBy() const;
    void update(const QDateTime& now);
    void pause(const QDateTime& now);
    void resume(const QDateTime& now);
    void beginInterruption(const QDateTime& now);
    void endInterruption(const QDateTime& now);

    // Whether the last update lies later in the day than the auto-stop time.
    bool autoStopDue(bool autoStopOn) const;

    // Ends the run at `now` and returns it. A pause or an interruption still open
    // (only an automatic stop can meet one) is closed first and deducted.
    const TimerRun& stop(const QDateTime& now);

    // The person left at `moment`; the earliest moment is kept, never one before the start.
    void leftAt(const QDateTime& moment);
    // They came back at `moment`; the latest moment is kept.
    void backAt(const QDateTime& moment);
    bool away() const { return m_run.awayFromUtc > 0; }
    // The whole minutes between the rounded moments of leaving and coming back;
    // while they are away still, up to the last update.
    int awayMinutes() const;
    // Applies the answer and forgets the away time; true when the run stopped.
    bool settleAway(AwayAnswer answer);

    void setCategoryKey(const QString& key) { m_run.categoryKey = key; }
    void setBillable(bool billable) { m_run.billable = billable; }
    void setNotes(const QString& notes) { m_run.notes = notes; }
    void setTags(const QStringList& tags) { m_run.tags = tags; }

private:
    void anchorClock(const QDateTime& wall);

    TimerRun m_run;
    TDateTime m_autoStopTime;
    bool m_running = false;
    QDateTime m_anchorWall;
    qint64 m_anchorRunning = 0;
};
