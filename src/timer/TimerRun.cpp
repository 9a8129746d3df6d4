#include "timer/TimerRun.h"

#include "timer/RateText.h"

#include <algorithm>

namespace {

// The time from the start to `untilUtc` less the pauses and interruptions.
// Pauses count whole minutes between rounded ends, so a short run with a pause
// can have more pause than run: it was worked for no time, never for less.
Duration workedUntil(const TimerRun& run, TDateTime untilUtc) {
    return Duration::fromDays(
        std::max(0.0, untilUtc - run.startUtc - run.interruptionTotal - run.pauseTotal));
}

} // namespace

TimerRun TimerRun::ofProject(const ProjectRow& project, const QString& categoryKey) {
    TimerRun run;
    run.projectKey = project.projectKey;
    run.clientKey = project.clientKey;
    run.projectName = project.projectName;
    run.clientName = project.clientName;
    run.rate = RateText::parse(project.rateText);
    run.categoryKey = categoryKey;
    run.billable = project.billable;
    return run;
}

void TimerRun::takeProjectOf(const TimerRun& other) {
    projectKey = other.projectKey;
    clientKey = other.clientKey;
    projectName = other.projectName;
    clientName = other.clientName;
    rate = other.rate;
}

Duration TimerRun::elapsed() const {
    return workedUntil(*this, currentUtc);
}

// An open pause or interruption begins at its rounded minute, as the row will
// count it: the clock stands still from there, not from the last update.
Duration TimerRun::worked() const {
    if (!paused && !interrupted)
        return elapsed();
    const TDateTime held = paused && interrupted ? std::min(pauseStartUtc, interruptionStartUtc)
                           : paused              ? pauseStartUtc
                                                 : interruptionStartUtc;
    return workedUntil(*this, held);
}

Duration TimerRun::pausesAndInterruptions() const {
    return Duration::fromDays(interruptionTotal + pauseTotal);
}

QDateTime TimerRun::lastKnown() const {
    return DateTime::fromUtc(currentUtc);
}
