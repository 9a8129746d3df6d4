#pragma once

#include "platform/DateTime.h"

#include <QDateTime>

// Every "now" of the program comes from here, so tests can set and advance time.
namespace Clock {

QDateTime now();
TDateTime nowDateTime();

// Milliseconds of a clock that only moves while the machine is awake and never
// jumps: a gap between it and `now` tells a suspend or a clock set by hand.
qint64 awakeMSecs();

// Milliseconds of a clock that only moves forward, through a suspend too, and
// that nobody sets: the time that passed, whatever the wall clock says.
qint64 runningMSecs();

// While the time is fixed, setting or advancing it counts as time the machine
// was awake; `sleep` moves it on as a suspend would, the awake clock standing
// still; `setBy` sets the wall clock as a person does (back for a negative
// amount), the awake and running clocks going on as they were.
void setFixed(const QDateTime& moment);
void advance(qint64 msecs);
void sleep(qint64 msecs);
void setBy(qint64 msecs);
void useSystemTime();

} // namespace Clock
