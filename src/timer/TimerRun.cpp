#include "timer/TimerRun.h"

#include "timer/RateText.h"

#include <algorithm>

// Pauses count whole minutes between rounded ends, so a short run with a pause
// can have more pause than run: it was worked for no time, never for less.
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
    return Duration::fromDays(
        std::max(0.0, currentUtc - startUtc - interruptionTotal - pauseTotal));
}

Duration TimerRun::pausesAndInterruptions() const {
    return Duration::fromDays(interruptionTotal + pauseTotal);
}

QDateTime TimerRun::lastKnown() const {
    return DateTime::fromUtc(currentUtc);
}
