#pragma once

#include <QDate>

// The hours the timesheets of a day and of its week hold, as the database sums
// them; a run counts on the day it started.
struct WorkedHours {
    double day = 0;
    double week = 0;

    // `weekStart` is the first day of the week `day` is in.
    static WorkedHours Of(const QDate& day, const QDate& weekStart);
    // The first day of the week `day` is in, as the locale begins a week.
    static QDate WeekStart(const QDate& day);
    // Whether any timesheet started on `day`.
    static bool AnyOn(const QDate& day);
};
