#pragma once

#include "timer/TimerRun.h"

#include <QString>

// One run kept in the recovery file under the key of the page that times it.
struct RunRecoveryEntry {
    QString id;
    TimerRun run;
};
