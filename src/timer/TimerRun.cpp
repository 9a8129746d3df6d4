#include "timer/TimerRun.h"

TDateTime TimerRun::elapsed() const {
    return currentMoment - startMoment - interruptionTotal - pauseTotal;
}

TDateTime TimerRun::pausesAndInterruptions() const {
    return interruptionTotal + pauseTotal;
}
