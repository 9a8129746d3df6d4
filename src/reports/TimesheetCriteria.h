#pragma once

#include <QDate>
#include <QString>

// Which timesheets a report holds, as the line under its title says it: the
// client and project typed (blank for all), the days, and what else narrows
// the rows ("billable entries", "completed projects hidden"; blank for none).
struct TimesheetCriteria {
    QString client;
    QString project;
    QDate from; // invalid: no first day
    QDate to;   // invalid: no last day
    QString entries;

    QString Text() const;
};
