#pragma once

#include <QDate>
#include <QString>

// The timesheets a page asks the Timesheets list to show: days, a client or
// a project (by key, so a name another one begins with is not taken too), a
// person, a tag, the unbilled ones.
struct TimesheetSearch {
    QDate from; // invalid: no first day
    QDate to;   // invalid: no last day
    QString clientKey;
    QString clientName;
    QString projectKey;
    QString projectName;
    QString user;
    QString tag;
    bool unbilledOnly = false;
};
