/*
 * Sums the hours of timesheets for a day and for its week up to that day, tells whether any
 * timesheet started on a day, and finds the first day of a week by the locale. Every query selects
 * rows by TS_STARTDATE over half-open ranges of local midnights, so a run is counted only on the
 * day it started. Of sends both sums in a single statement and fills its result from the row
 * callback.
 */
#include "data/WorkedHours.h"

#include "data/TdmData.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Local midnight of the day; each range runs from one such moment up to, but not including, the
// next day's.
QDateTime workedDayStart(const QDate& day) {
    return day.startOfDay();
}

} // namespace

WorkedHours WorkedHours::Of(const QDate& day, const QDate& weekStart) {
    WorkedHours hours;
    // A length is a moment after day 0: the difference is its length in days.
    const QString length = QStringLiteral("(TS_DURATION - CAST('1899-12-30' AS TIMESTAMP))");
    // Rows span weekStart 00:00 to the day after `day` 00:00; the first sum counts only rows from
    // `day` 00:00. Example: weekStart Monday, day Wednesday: Monday to Thursday midnight, day sum
    // from Wednesday. A duration stored as a moment minus day zero gives days; times 24 gives
    // hours, so 0.25 days is 6 hours. COALESCE turns the sum over no rows into 0.
    dmData->run(QStringLiteral("SELECT CAST(COALESCE(SUM(IIF(TS_STARTDATE >= :DAY, %1, 0)), 0) * "
                               "24 AS DOUBLE PRECISION), CAST(COALESCE(SUM(%1), 0) * 24 AS DOUBLE "
                               "PRECISION) FROM TIMESHEET WHERE TS_STARTDATE >= :WEEK AND "
                               "TS_STARTDATE < :NEXTDAY")
                    .arg(length),
                {{QStringLiteral("DAY"), workedDayStart(day)},
                 {QStringLiteral("WEEK"), workedDayStart(weekStart)},
                 {QStringLiteral("NEXTDAY"), workedDayStart(day.addDays(1))}},
                [&hours](const QSqlQuery& row) {
                    // An aggregate with no GROUP BY yields one row, so the callback sets both
                    // fields once.
                    hours.day = row.value(0).toDouble();
                    hours.week = row.value(1).toDouble();
                });
    return hours;
}

bool WorkedHours::AnyOn(const QDate& day) {
    // FIRST 1 lets the engine stop at the first matching row.
    return dmData->run(QStringLiteral("SELECT FIRST 1 1 FROM TIMESHEET WHERE TS_STARTDATE >= "
                                      ":DAY AND TS_STARTDATE < :NEXTDAY"),
                       {{QStringLiteral("DAY"), workedDayStart(day)},
                        {QStringLiteral("NEXTDAY"), workedDayStart(day.addDays(1))}});
}

QDate WorkedHours::WeekStart(const QDate& day) {
    const int first = QLocale().firstDayOfWeek();
    // Steps back to the locale's first weekday; adding 7 keeps the operand of % non-negative.
    // Example: week starts Monday (1), day is Sunday (7): (7-1+7)%7 = 6 days back. Week starts
    // Sunday (7), day is Wednesday (3): (3-7+7)%7 = 3 days back.
    return day.addDays(-((day.dayOfWeek() - first + 7) % 7));
}
