#pragma once

#include "base/ReminderSettings.h"
#include "charts/ChartData.h"
#include "lists/DashboardContent.h"

// The figures of the dashboard's charts, in hours: the same for the page and
// its printed form.
namespace DashboardCharts {

// Most segments a ring shows; the rest are one "Other".
constexpr int RingSegments = 6;

// Each bar billable under non-billable.
ChartData Hours(const DashboardContent& content);
// Each bar of the period beside the same bar of the period before.
ChartData Comparison(const DashboardContent& content);
// Each bar's hours beside its target: the week's for a whole week, the day's
// for each working day of a day, a month or a week cut short by the period.
ChartData AgainstTarget(const DashboardContent& content, const ReminderSettings& targets);
// The largest shares, the rest as "Other".
ChartData Ring(const QList<DashboardSums::Share>& shares);
// A bar a person, billable under non-billable.
ChartData People(const QList<DashboardSums::Share>& people);

// "Hours per day", "Hours per week", "Hours per month".
QString HoursTitle(DashboardSums::Step step);
QString ComparisonTitle(const DashboardContent& content);
// A bar's days as its label says them: "Mon 14", "7 Dec", "Dec 2026".
QString StepLabel(const DashboardSums::Period& days, DashboardSums::Step step);

// A figure of the dashboard as shown and printed: "Hours", "12:30:00",
// "8% more than the week before".
struct FigureText {
    QString caption;
    QString value;
    QString note;
};
// Hours, billable hours, earned, per working day, unbilled, overdue invoices.
QList<FigureText> Figures(const DashboardContent& content);

// A row of a ranking as shown and printed: its share is of `whole`, by
// default of the hours of all the rows (shares that overlap, as tags do, are
// parts of the period's hours instead).
struct RankText {
    QString name;
    QString owner;
    QString hours;
    QString amount;
    QString share;
};
QList<RankText> Ranked(const QList<DashboardSums::Share>& shares, Duration whole = {});

} // namespace DashboardCharts
