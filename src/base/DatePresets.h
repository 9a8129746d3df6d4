#pragma once

#include <QDate>
#include <QStringList>

// The periods a report can be asked for in one choice. A period never runs
// past today, so none is refused as lying in the future. Weeks start on Monday,
// as the projects' week totals do.
namespace DatePresets {

struct Range {
    QDate from;
    QDate to;
};

// "This Week", "Last Week", "This Month", "Last Month", "This Year".
QStringList Captions();
// The days of the preset at this index of Captions().
Range RangeOf(int preset, const QDate& today);

} // namespace DatePresets
