#pragma once

#include "data/DashboardSums.h"

#include <QStringList>

#include <optional>

// The periods the dashboard offers: the custom report's presets and all time.
namespace DashboardPeriod {

QStringList Captions();
// The index of "This Week", the first shown.
constexpr int Default = 0;
// The days of the choice at this index of Captions(); all time runs from the
// first timesheet (today when there is none).
DashboardSums::Period Of(int choice, const QDate& today);
// The period before it, to compare with: the week, month or year before for
// one of those (cut at the same day), the same number of days before else.
DashboardSums::Period Previous(const DashboardSums::Period& period);
// The whole week, month or year a period lies in, for its bars: this week's
// run to Sunday though the week has not; other periods as they are.
DashboardSums::Period Whole(const DashboardSums::Period& period);
// How the previous period is named: "Last week", "Previous period".
QString PreviousCaption(const DashboardSums::Period& period);

} // namespace DashboardPeriod
