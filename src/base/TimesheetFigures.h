#pragma once

#include "platform/DateTime.h"
#include "platform/Duration.h"

#include <QString>

// The figures of a timesheet row that follow from the others, and the checks
// of a row typed by hand, as the timesheet dialog makes them.
namespace TimesheetFigures {

// The start plus the duration and the pause.
TDateTime End(TDateTime start, Duration duration, Duration pause);
// The rate times the whole seconds worked when billable, to the cent, never below zero.
double Amount(bool billable, double rate, Duration duration);
// The amount to the cent, as the lists and reports print it (RoundToCents).
double ToCents(double amount);
// Whether the end is a moment the database can hold.
bool EndFits(TDateTime end);

// The dialog's messages.
QString ClientMissing();
QString StartMissing();
QString DurationMissing();
QString EndPastLastDay();
QString CategoryMissing();

} // namespace TimesheetFigures
