#pragma once

#include <QDateTime>
#include <QStringList>

// Timesheets of two clients in March 2026 on the test database, for the custom
// timesheet report. Keys name the rows:
//   {T1} Acme Ltd / Website  / Coding  3 Mar 09:00  2:00  billable
//   {T2} Acme Ltd / Website  / Design  3 Mar 23:30  0:30  billable (written by the timer, with
//   seconds) {T3} Acme Ltd / Web shop / Design  2 Mar 10:00  1:00  not billable {T4} Acme Ltd /
//   Audit    / Coding  4 Mar 00:00  3:15  billable {T5} Beta Corp / Webinar / Design  3 Mar 08:00
//   1:45  billable {T6} Beta Corp / Books   / Coding  5 Mar 12:00  4:00  billable {T7} Acme Ltd /
//   Website  / a category that is gone  3 Mar 12:00  never reported
// Rates: Acme 60 an hour, Beta 45.
namespace SampleTimesheets {

void add();
// Back to the sample alone: rows a test added are gone, the projects have no
// dates and no percentage.
void restore();

// One timesheet; the duration in minutes (and milliseconds).
void addTimesheet(const QString& key, const QString& project, const QString& client,
                  const QString& category, const QDateTime& start, int minutes, double rate,
                  bool billable, int milliseconds = 0);
void addClient(const QString& key, const QString& name);
void addProject(const QString& key, const QString& client, const QString& name);
void addCategory(const QString& key, const QString& name);

// The keys of the rows MasterDataset holds, in its order.
QStringList reportKeys();

} // namespace SampleTimesheets
