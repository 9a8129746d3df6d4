#include "timer/TimerRun.h"

#include <algorithm>

// Pauses count whole minutes between rounded ends, so a short run with a pause
// can have more pause than run: it was worked for no time, never for less.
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
