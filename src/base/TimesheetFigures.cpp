/*
 * Derives the end and amount of a timesheet entry and gives the check messages; EndFits compares
 * against the first day past 9999.
 */
#include "base/TimesheetFigures.h"

#include "base/SharedHelpers.h"

#include <algorithm>

namespace {

// 1 Jan 10000 as a date-time: the day after the engine's last one.
constexpr TDateTime FirstDayPast9999 = 2958466.0;

} // namespace

namespace TimesheetFigures {

TDateTime End(TDateTime start, Duration duration, Duration pause) {
    // Duration plus pause is added as days: two hours with a 30-minute pause ends 2.5 hours, about
    // 0.104 days, after the start.
    return DateTime::datePart(start) + DateTime::timePart(start) + (duration + pause).days();
}

double Amount(bool billable, double rate, Duration duration) {
    const double amount = billable ? CalcAmount(rate, duration.truncatedToSeconds()) : 0.0;
    // A non-billable entry is 0, and a negative amount is raised to 0 before rounding to cents;
    // the duration is cut to whole seconds first.
    return ToCents(std::max(amount, 0.0));
}

double ToCents(double amount) {
    return RoundToCents(amount);
}

bool EndFits(TDateTime end) {
    return end < FirstDayPast9999;
}

QString ClientMissing() {
    return QStringLiteral("Client must be specified.");
}

QString StartMissing() {
    return QStringLiteral("Start date must be specified.");
}

QString DurationMissing() {
    return QStringLiteral("Duration must be specified.");
}

QString EndPastLastDay() {
    return QStringLiteral("End date must be on or before 31 Dec 9999.");
}

QString CategoryMissing() {
    return QStringLiteral("Category must be specified.");
}

} // namespace TimesheetFigures
