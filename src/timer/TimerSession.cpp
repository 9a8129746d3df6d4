/*
 * Drives the timing of one run held in a TimerRun value. start copies the project's fields, stamps
 * the local and UTC start and anchors the session's own clock; carryOn takes back a saved run
 * instead. A pause or interruption records its start rounded to the minute, and resume or
 * endInterruption adds the rounded length to the matching total. stop closes both before the last
 * update. Away tracking keeps the earliest leaving and the latest return, and settleAway applies
 * the person's answer and clears them. now() adds monotonic elapsed time to the anchored wall
 * moment, so setting the system clock does not change the run.
 */
#include "timer/TimerSession.h"

#include "base/SharedHelpers.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

// The moment rounded to the minute as RoundToMinute rounds a time of day
// (45 seconds and more go up), but with its date kept.
TDateTime roundMoment(TDateTime moment) {
    constexpr qint64 minute = 60000;
    const qint64 msecs = DateTime::toMSecs(moment);
    // For example, 9:07:50 is 50000 ms past the minute. It is truncated to 9:07:00, and because
    // 50000 is at least 45000 a minute is added, giving 9:08.
    qint64 rounded = msecs - msecs % minute;
    if (msecs % minute >= 45000)
        rounded += minute;
    return DateTime::fromMSecs(rounded);
}

// A clock set back must not give a pause a negative length.
TDateTime lengthBetween(TDateTime fromUtc, const QDateTime& to) {
    // Only the end is rounded here, because pause and beginInterruption already store rounded
    // starts. The result is clamped at zero.
    return std::max(0.0, roundMoment(DateTime::utc(to)) - fromUtc);
}

} // namespace

TimerSession::TimerSession(bool autoStopOn, TDateTime autoStopTime)
    : m_autoStopTime(autoStopOn ? autoStopTime : DateTime::encode(1899, 12, 30, 23, 59)) {}

void TimerSession::start(const TimerRun& project, const QDateTime& now) {
    // The run is reset first so that totals, pause and away state from an earlier run do not carry
    // over.
    m_run = TimerRun();
    m_run.projectKey = project.projectKey;
    m_run.clientKey = project.clientKey;
    m_run.projectName = project.projectName;
    m_run.clientName = project.clientName;
    m_run.rate = project.rate;
    m_run.categoryKey = project.categoryKey;
    m_run.billable = project.billable;
    m_run.tags = project.tags;
    m_run.startMoment = DateTime::local(now);
    m_run.startTime = RoundToMinute(m_run.startMoment);
    m_run.startUtc = DateTime::utc(now);
    // Called before m_running is set. It makes the current moment equal to the start, so elapsed
    // is zero.
    update(now); // nothing has elapsed yet
    m_running = true;
    anchorClock(now);
}

// A run carried on after a crash or a restart counts the time it was not timed
// on the wall clock: the running clock starts again with the machine.
void TimerSession::carryOn(const TimerRun& run) {
    m_run = run;
    m_running = true;
    // The anchor is the present wall moment while startUtc stays as saved, so the gap since the
    // last update counts as worked time.
    anchorClock(Clock::now());
}

void TimerSession::anchorClock(const QDateTime& wall) {
    m_anchorWall = wall;
    m_anchorRunning = Clock::runningMSecs();
}

QDateTime TimerSession::now() const {
    // For example, anchored at 9:00, after ten minutes on the running clock this gives 9:10, even
    // if the wall clock was set back an hour in that time.
    return m_anchorWall.addMSecs(Clock::runningMSecs() - m_anchorRunning);
}

qint64 TimerSession::clockSetBy() const {
    // In the same example the wall clock reads 8:10, so msecsTo gives minus one hour: the clock
    // was set back.
    return now().msecsTo(Clock::now());
}

void TimerSession::update(const QDateTime& now) {
    m_run.currentMoment = DateTime::local(now);
    m_run.currentUtc = DateTime::utc(now);
    m_run.endTime = RoundToMinute(m_run.currentMoment);
}

void TimerSession::pause(const QDateTime& now) {
    // Pausing is ignored when the run is stopped or already paused, so a second pause does not
    // move the pause's start.
    if (!m_running || m_run.paused)
        return;
    m_run.paused = true;
    m_run.pauseStartUtc = roundMoment(DateTime::utc(now));
}

void TimerSession::resume(const QDateTime& now) {
    if (!m_run.paused)
        return;
    m_run.pauseTotal += lengthBetween(m_run.pauseStartUtc, now);
    m_run.paused = false;
    m_run.pauseStartUtc = 0.0;
}

void TimerSession::beginInterruption(const QDateTime& now) {
    if (!m_running)
        return;
    m_run.interrupted = true;
    m_run.interruptionStartUtc = roundMoment(DateTime::utc(now));
}

void TimerSession::endInterruption(const QDateTime& now) {
    if (!m_run.interrupted)
        return;
    m_run.interruptionTotal += lengthBetween(m_run.interruptionStartUtc, now);
    m_run.interrupted = false;
    m_run.interruptionStartUtc = 0.0;
}

bool TimerSession::autoStopDue(bool autoStopOn) const {
    // Only the time of day of the last update is compared, not its date.
    return m_running && autoStopOn && DateTime::timePart(m_run.currentMoment) > m_autoStopTime;
}

void TimerSession::leftAt(const QDateTime& moment) {
    // A leaving moment before the start is moved up to the start.
    const TDateTime left = std::max(DateTime::utc(moment), m_run.startUtc);
    // When already away, the earlier of the two leaving moments is kept.
    m_run.awayFromUtc = away() ? std::min(m_run.awayFromUtc, left) : left;
}

void TimerSession::backAt(const QDateTime& moment) {
    if (away())
        m_run.awayUntilUtc =
            std::max({m_run.awayUntilUtc, m_run.awayFromUtc, DateTime::utc(moment)});
}

int TimerSession::awayMinutes() const {
    if (!away())
        return 0;
    // A return time of zero means the person is still away, so the count runs up to the last
    // update.
    const TDateTime until = m_run.awayUntilUtc > 0 ? m_run.awayUntilUtc : m_run.currentUtc;
    const TDateTime length =
        lengthBetween(roundMoment(m_run.awayFromUtc), DateTime::fromUtc(until));
    // Adding 30000 before dividing rounds the length to the nearest whole minute.
    return int((DateTime::toMSecs(length) + 30000) / 60000);
}

bool TimerSession::settleAway(AwayAnswer answer) {
    if (!away())
        return false;
    const QDateTime left = DateTime::fromUtc(m_run.awayFromUtc);
    const int minutes = awayMinutes();
    // The away times are cleared before the switch, so every answer forgets them, including
    // StopWhenLeft.
    m_run.awayFromUtc = 0.0;
    m_run.awayUntilUtc = 0.0;
    switch (answer) {
    case AwayAnswer::KeepTime:
        return false;
    case AwayAnswer::CountAsPause:
        // For example, 17 minutes away adds 17 × 60000 ms, converted to a TDateTime, to the pause
        // total.
        m_run.pauseTotal += DateTime::fromMSecs(qint64(minutes) * 60000);
        return false;
    case AwayAnswer::StopWhenLeft:
        // The run ends at the leaving moment. If a pause began after that moment, its length is
        // clamped to zero by lengthBetween.
        stop(left);
        return true;
    }
    return false;
}

const TimerRun& TimerSession::stop(const QDateTime& now) {
    // Open pauses and interruptions are closed at now before the final update, so their time is
    // deducted from the finished run.
    resume(now);
    endInterruption(now);
    update(now);
    m_running = false;
    return m_run;
}
