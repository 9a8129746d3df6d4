#pragma once

#include "platform/Duration.h"

#include <QString>
#include <QVariant>

#include <optional>

class TClientDataset;

// The values the custom timesheet report asks for by name while it is built,
// read from the current row of its rows, and the running totals behind its
// group and grand totals: each [DURATION] adds the current row, each
// [TOTALDURATION] closes the group collected since the one before, and each
// [GROUPAMOUNT] does the same for the amount. [StartDay] is the day the row
// started on, in the long date format, for reports grouped by day.
class TimesheetReportValues {
public:
    explicit TimesheetReportValues(const TClientDataset& rows);

    // The totals start again.
    void Clear();
    // Nothing for a name the report should take from its fields.
    std::optional<QString> Value(const QString& name);

private:
    std::optional<QString> rowValue(const QString& name) const;
    QVariant field(const char* name) const;

    const TClientDataset& m_rows;
    Duration m_groupDuration;
    Duration m_grandDuration;
    double m_grandAmount = 0;
    double m_groupAmount = 0;
};
