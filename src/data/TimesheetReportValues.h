#pragma once

#include "platform/Duration.h"

#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

class TClientDataset;

// The values the custom timesheet report asks for by name while it is built,
// read from the current row of its rows, and the running totals behind its
// group and grand totals: each [DURATION] adds the current row, each
// [TOTALDURATION] closes the group collected since the one before, and each
// [GROUPAMOUNT] does the same for the amount. A row met again (one with two
// tags, grouped by tag) adds to each group but once to the grand totals.
// [StartDay] is the day the row started on, in the long date format, for
// reports grouped by day; [TagName] the row's tag, for reports grouped by tag.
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
    Duration m_groupRepeated;
    QSet<QString> m_counted;
    Duration m_grandDuration;
    double m_grandAmount = 0;
    double m_groupAmount = 0;
};
