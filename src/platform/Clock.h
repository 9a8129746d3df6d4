#pragma once

#include "platform/DateTime.h"

#include <QDateTime>

// Every "now" of the program comes from here, so tests can set and advance time.
namespace Clock {

QDateTime now();
TDateTime nowDateTime();

void setFixed(const QDateTime& moment);
void advance(qint64 msecs);
void useSystemTime();

} // namespace Clock
