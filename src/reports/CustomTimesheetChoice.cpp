/*
 * Turns a custom timesheet choice into what the report needs. It checks the dates against today,
 * picks the report file name and the row order for the grouping, writes the criteria line, and has
 * the data module read the rows. Missing days are passed to the data module as 0.0.
 */
#include "reports/CustomTimesheetChoice.h"

#include "data/TdmData.h"
#include "platform/DateTime.h"
#include "reports/TimesheetCriteria.h"

namespace {

TDateTime dayValue(const QDate& day) {
    return day.isValid() ? DateTime::fromDate(day) : 0.0;
}

} // namespace

QString CustomTimesheetChoice::StartDateProblem(const QDate& today) const {
    // Each check returns its message at the first failure. A future start date is reported before
    // any conflict with the end date.
    if (!from.isValid())
        return QString();
    if (from > today)
        return QStringLiteral("Start Date cannot be in the future.");
    if (to.isValid() && to < from)
        return QStringLiteral("Start Date cannot be later than the end date.");
    return QString();
}

QString CustomTimesheetChoice::EndDateProblem(const QDate& today) const {
    if (!to.isValid())
        return QString();
    if (to > today)
        return QStringLiteral("End Date cannot be in the future.");
    if (from.isValid() && from > to)
        return QStringLiteral("End Date cannot be earlier than the start date.");
    return QString();
}

QString CustomTimesheetChoice::ReportName() const {
    // Project has no name of its own and falls through to the plain report.
    switch (grouping) {
    case Grouping::Category:
        return QStringLiteral("listtimesheetscat");
    case Grouping::Date:
        return QStringLiteral("listtimesheetsdate");
    case Grouping::Tag:
        return QStringLiteral("listtimesheetstag");
    case Grouping::Project:
        break;
    }
    return QStringLiteral("listtimesheets");
}

QString CustomTimesheetChoice::CriteriaText() const {
    // A single given day fills both ends, so the criteria name that day alone.
    TimesheetCriteria criteria{
        client, project, from.isValid() ? from : to, to.isValid() ? to : from, {}};
    // Four wordings cover the two switches: whether billed entries are left out, and whether
    // non-billable ones go in.
    if (leaveOutBilled)
        criteria.entries = nonBillable ? QStringLiteral("unbilled entries")
                                       : QStringLiteral("unbilled billable entries");
    else
        criteria.entries =
            nonBillable ? QStringLiteral("all entries") : QStringLiteral("billable entries");
    return criteria.Text();
}

void CustomTimesheetChoice::PrepareRows() const {
    // The order keys follow the same grouping as ReportName, with Project using the default order.
    const QString order = grouping == Grouping::Category ? QStringLiteral("BYCATEGORY")
                          : grouping == Grouping::Date   ? QStringLiteral("BYDATE")
                          : grouping == Grouping::Tag    ? QStringLiteral("BYTAG")
                                                         : QStringLiteral("DEFAULT");
    // The billable-only argument is the inverse of nonBillable.
    dmData->PrepareTimesheetReport(client, project, dayValue(from), dayValue(to), order,
                                   !nonBillable, leaveOutBilled);
}
