#include "lists/DashboardCharts.h"

#include "base/SharedHelpers.h"
#include "lists/DashboardPeriod.h"
#include "platform/DurationText.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace DashboardCharts {

namespace {

using DashboardSums::Step;

QString tr(const char* text) {
    return QCoreApplication::translate("DashboardCharts", text);
}

QString spokenDays(const DashboardSums::Period& days, Step step) {
    const QLocale locale;
    switch (step) {
    case Step::Day:
        return locale.toString(days.from, QLocale::LongFormat);
    case Step::Week:
        return tr("%1 to %2")
            .arg(locale.toString(days.from, QLocale::LongFormat),
                 locale.toString(days.to, QLocale::LongFormat));
    case Step::Month:
        return locale.toString(days.from, QStringLiteral("MMMM yyyy"));
    }
    return {};
}

ChartData hoursData() {
    ChartData data;
    data.series = {tr("Billable"), tr("Non-billable")};
    data.unit = tr("h");
    return data;
}

ChartData::Category split(const QString& label, const QString& spoken,
                          const DashboardSums::Figures& f) {
    return {label,
            spoken,
            {DashboardContent::Hours(f.billable), DashboardContent::Hours(f.worked - f.billable)}};
}

} // namespace

namespace {

QString counted(qint64 count, const QString& one, const QString& many) {
    return count == 1 ? one : many.arg(QLocale().toString(count));
}

QString money(qint64 cents) {
    return FormatMoney(double(cents) / 100.0);
}

QString percent(double share) {
    return QLocale().toString(share * 100.0, 'f', 0) + QLocale().percent();
}

// How much more or less than the period before, in percent.
QString compared(const DashboardContent& c, qint64 now, qint64 before) {
    if (!c.previous.from.isValid())
        return {};
    const QString previous = DashboardPeriod::PreviousCaption(c.period).toLower();
    if (before == 0)
        return now == 0 ? QString() : tr("none the %1").arg(previous);
    const double change = (double(now) - double(before)) / double(before);
    if (std::abs(change) < 0.005)
        return tr("as much as the %1").arg(previous);
    return (change > 0 ? tr("%1 more than the %2") : tr("%1 less than the %2"))
        .arg(percent(std::abs(change)), previous);
}

} // namespace

QList<RankText> Ranked(const QList<DashboardSums::Share>& shares, Duration whole) {
    qint64 total = whole.msecs();
    if (total == 0) {
        for (const DashboardSums::Share& share : shares)
            total += share.figures.worked.msecs();
    }
    const QLocale locale;
    QList<RankText> rows;
    for (const DashboardSums::Share& s : shares) {
        const double part = total > 0 ? double(s.figures.worked.msecs()) / double(total) : 0;
        rows << RankText{s.name.isEmpty() ? tr("(none)") : s.name, s.owner,
                         FormatDuration(s.figures.worked), money(s.figures.cents),
                         locale.toString(part * 100.0, 'f', 1) + locale.percent()};
    }
    return rows;
}

QList<FigureText> Figures(const DashboardContent& c) {
    return {
        {tr("Hours"), FormatDuration(c.totals.worked),
         compared(c, c.totals.worked.msecs(), c.previousTotals.worked.msecs())},
        {tr("Billable hours"), FormatDuration(c.totals.billable),
         tr("%1 of the hours").arg(percent(c.BillableShare()))},
        {tr("Earned"), money(c.totals.cents), compared(c, c.totals.cents, c.previousTotals.cents)},
        {tr("Per working day"), FormatDuration(c.PerWorkingDay()),
         counted(c.workingDays, tr("over 1 working day"), tr("over %1 working days"))},
        {tr("Unbilled"), money(c.unbilled.cents),
         counted(c.unbilled.rows, tr("1 billable entry of any day"),
                 tr("%1 billable entries of any day"))},
        {tr("Overdue invoices"), money(c.overdue.cents),
         counted(c.overdue.count, tr("1 invoice past its due date"),
                 tr("%1 invoices past their due date"))},
    };
}

QString StepLabel(const DashboardSums::Period& days, Step step) {
    const QLocale locale;
    switch (step) {
    case Step::Day:
        return locale.toString(days.from, QStringLiteral("ddd d"));
    case Step::Week:
        return locale.toString(days.from, QStringLiteral("d MMM"));
    case Step::Month:
        return locale.toString(days.from, QStringLiteral("MMM yy"));
    }
    return {};
}

QString HoursTitle(Step step) {
    switch (step) {
    case Step::Day:
        return tr("Hours per day");
    case Step::Week:
        return tr("Hours per week");
    case Step::Month:
        return tr("Hours per month");
    }
    return {};
}

QString ComparisonTitle(const DashboardContent& content) {
    return tr("Hours against the %1")
        .arg(DashboardPeriod::PreviousCaption(content.period).toLower());
}

ChartData Hours(const DashboardContent& content) {
    ChartData data = hoursData();
    for (const DashboardSums::Bucket& bucket : content.buckets)
        data.categories << split(StepLabel(bucket.days, content.step),
                                 spokenDays(bucket.days, content.step), bucket.figures);
    return data;
}

ChartData Comparison(const DashboardContent& content) {
    ChartData data;
    data.series = {tr("This period"), DashboardPeriod::PreviousCaption(content.period)};
    data.unit = tr("h");
    for (int i = 0; i < content.buckets.size(); ++i) {
        const DashboardSums::Bucket& bucket = content.buckets.at(i);
        const Duration before = i < content.previousBuckets.size()
                                    ? content.previousBuckets.at(i).figures.worked
                                    : Duration();
        data.categories << ChartData::Category{
            StepLabel(bucket.days, content.step),
            spokenDays(bucket.days, content.step),
            {DashboardContent::Hours(bucket.figures.worked), DashboardContent::Hours(before)}};
    }
    return data;
}

ChartData AgainstTarget(const DashboardContent& content, const ReminderSettings& targets) {
    ChartData data;
    data.series = {tr("Worked"), tr("Target")};
    data.unit = tr("h");
    for (const DashboardSums::Bucket& bucket : content.buckets) {
        double target = targets.weekTargetHours;
        if (content.step != Step::Week || bucket.days.days() != 7) {
            int workDays = 0;
            for (QDate day = bucket.days.from; day <= bucket.days.to; day = day.addDays(1))
                workDays += targets.isWorkDay(day) ? 1 : 0;
            target = workDays * targets.dayTargetHours;
        }
        data.categories << ChartData::Category{
            StepLabel(bucket.days, content.step),
            spokenDays(bucket.days, content.step),
            {DashboardContent::Hours(bucket.figures.worked), target}};
    }
    return data;
}

ChartData Ring(const QList<DashboardSums::Share>& shares) {
    ChartData data;
    data.series = {tr("Hours")};
    data.unit = tr("h");
    Duration other;
    for (int i = 0; i < shares.size(); ++i) {
        const DashboardSums::Share& share = shares.at(i);
        if (i < RingSegments)
            data.categories << ChartData::Category{
                share.name, {}, {DashboardContent::Hours(share.figures.worked)}};
        else
            other += share.figures.worked;
    }
    if (shares.size() > RingSegments)
        data.categories << ChartData::Category{tr("Other"), {}, {DashboardContent::Hours(other)}};
    return data;
}

ChartData People(const QList<DashboardSums::Share>& people) {
    ChartData data = hoursData();
    for (const DashboardSums::Share& person : people)
        data.categories << split(person.name, {}, person.figures);
    return data;
}

} // namespace DashboardCharts
