#pragma once

#include "data/WeekTimes.h"

#include <QString>

// What a length typed into a day of the week does: a new timesheet of the
// project that day when the day holds none, the one timesheet's new length
// when it holds one. A billed timesheet is not changed here, nor one that
// someone else changed since the week was read.
namespace WeekEntry {

struct Outcome {
    bool written = false;
    // Why nothing was written, for the person; empty when nothing needed saying.
    QString refusal;
    // The week on screen no longer shows the day as it is.
    bool stale = false;
    // The engine's text when the database failed the write; the week on
    // screen still shows the day as it is.
    QString failure;
};

// person: whose the new row is on a server, as WeekTimes::Read takes it.
Outcome Enter(const WeekProject& project, QDate day, const WeekCell& cell, const QString& text,
              const QString& person);

} // namespace WeekEntry
