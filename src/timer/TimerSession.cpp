#include "timer/TimerSession.h"

#include "base/SharedHelpers.h"

#include <algorithm>

namespace {

// The moment rounded to the minute as RoundToMinute rounds a time of day
// (45 seconds and more go up), but with its date kept.
TDateTime roundMoment(TDateTime moment) {
    constexpr qint64 minute = 60000;
    const qint64 msecs = DateTime::toMSecs(moment);
    qint64 rounded = msecs - msecs % minute;
    if (msecs % minute >= 45000)
        rounded += minute;
    return DateTime::fromMSecs(rounded);
}

// A clock set back (or a change to daylight-saving time) must not give a
// pause a negative length.
TDateTime lengthBetween(TDateTime from, TDateTime to) {
    return std::max(0.0, roundMoment(to) - from);
}

} // namespace

TimerSession::TimerSession(bool autoStopOn, TDateTime autoStopTime)
    : m_autoStopTime(autoStopOn ? autoStopTime : DateTime::encode(1899, 12, 30, 23, 59)) {}

void TimerSession::start(const TimerRun& project, TDateTime now) {
    m_run = TimerRun();
    m_run.projectKey = project.projectKey;
    m_run.clientKey = project.clientKey;
    m_run.projectName = project.projectName;
    m_run.clientName = project.clientName;
    m_run.rate = project.rate;
    m_run.categoryKey = project.categoryKey;
    m_run.billable = project.billable;
    m_run.startMoment = now;
    m_run.startTime = RoundToMinute(now);
    m_running = true;
}

void TimerSession::carryOn(const TimerRun& run) {
    m_run = run;
    m_running = true;
}

void TimerSession::update(TDateTime now) {
    m_run.currentMoment = now;
    m_run.endTime = RoundToMinute(now);
}

void TimerSession::pause(TDateTime now) {
    if (!m_running || m_run.paused)
        return;
    m_run.paused = true;
    m_run.pauseStart = roundMoment(now);
}

void TimerSession::resume(TDateTime now) {
    if (!m_run.paused)
        return;
    m_run.pauseTotal += lengthBetween(m_run.pauseStart, now);
    m_run.paused = false;
    m_run.pauseStart = 0.0;
}

void TimerSession::beginInterruption(TDateTime now) {
    if (!m_running)
        return;
    m_run.interrupted = true;
    m_run.interruptionStart = roundMoment(now);
}

void TimerSession::endInterruption(TDateTime now) {
    if (!m_run.interrupted)
        return;
    m_run.interruptionTotal += lengthBetween(m_run.interruptionStart, now);
    m_run.interrupted = false;
    m_run.interruptionStart = 0.0;
}

bool TimerSession::autoStopDue(bool autoStopOn) const {
    return m_running && autoStopOn && DateTime::timePart(m_run.currentMoment) > m_autoStopTime;
}

const TimerRun& TimerSession::stop(TDateTime now) {
    resume(now);
    endInterruption(now);
    update(now);
    m_running = false;
    return m_run;
}
