#pragma once

#include "timer/TimerRun.h"

#include <QString>

// One run kept in the recovery file under the key of the page that times it.
struct RunRecoveryEntry {
    QString id;
    TimerRun run;
    // Who timed it: people who share a program folder each recover their own
    // runs. Empty for a run kept before names were.
    QString person{};
};
