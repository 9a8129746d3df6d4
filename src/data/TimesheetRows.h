#pragma once

#include "platform/DateTime.h"
#include "platform/Duration.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A timesheet typed by hand rather than timed: what the person chose, from
// which the end and the amount follow.
struct NewTimesheet {
    QString clientKey;
    QString projectKey;
    QString categoryKey;
    TDateTime start = 0;
    Duration duration;
    Duration pause;
    double rate = 0.0;
    bool billable = false;
    QString notes; // lines split by "\n" or "\r\n"
    QStringList tags;
};

namespace TimesheetRows {

// Writes the row as the timesheet dialog saves one, with its tags in the same
// transaction: the end and the amount computed, owned by the person at this
// desktop, created and updated now.
// Returns its key. Throws EDatabaseError when the database refuses it.
QString Add(const NewTimesheet& row);

// Gives the row another length, its end and amount following, as the
// dialog does. `stamp` is the row's update stamp as the caller read it:
// throws ERecordConflict when someone else changed or deleted the row since,
// or holds it; EDatabaseError for any other refusal.
void SetLength(const QString& key, const QVariant& stamp, Duration length);

// The project's rate, which a new timesheet of it takes; 0 when it is gone.
double ProjectRate(const QString& projectKey);

} // namespace TimesheetRows
