/*
 * Reads the days a command covers from --from, --to or --period, and lists those three options for
 * help. The --period choices are the preset captions turned into words. Read finds a chosen preset
 * by its place in that same list, so both uses must build the list alike. Read parses all three
 * options first, then refuses clashing ones, then fills in a missing end.
 */
#include "cli/PeriodOptions.h"

#include "base/DatePresets.h"
#include "cli/CommandArguments.h"
#include "cli/OptionValues.h"
#include "cli/UsageError.h"

#include <algorithm>

namespace {

// The period's names as typed: "This Week" is this-week.
QStringList periodNames() {
    QStringList names;
    // The names keep the captions' order, so a name's index in this list is its preset's index for
    // RangeOf.
    for (const QString& caption : DatePresets::Captions())
        names << caption.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    return names;
}

} // namespace

namespace PeriodOptions {

QList<OptionSpec> Specs() {
    return {
        {QStringLiteral("from"), QStringLiteral("DAY"),
         QStringLiteral("the first day (YYYY-MM-DD, today or yesterday); alone, up to today")},
        {QStringLiteral("to"), QStringLiteral("DAY"), QStringLiteral("the last day")},
        {QStringLiteral("period"), QStringLiteral("PERIOD"),
         QStringLiteral("instead of the days, a period up to today"), periodNames()},
    };
}

std::optional<Days> Read(const CommandArguments& arguments, const QDate& today) {
    const std::optional<QDate> from = OptionValues::Day(arguments, QStringLiteral("from"));
    const std::optional<QDate> to = OptionValues::Day(arguments, QStringLiteral("to"));
    if (const std::optional<QString> period =
            OptionValues::Choice(arguments, QStringLiteral("period"))) {
        // Refused even when the days would agree: only one way of giving the days is read.
        if (from || to)
            throw UsageError(QStringLiteral("--period and --from or --to ask for two periods"));
        const DatePresets::Range range =
            DatePresets::RangeOf(int(periodNames().indexOf(*period)), today);
        return Days{range.from, range.to};
    }
    // A last day alone has no first day to count from.
    if (to && !from)
        throw UsageError(QStringLiteral("--to needs --from"));
    if (!from)
        return std::nullopt;
    // Without --to the last day is today, or --from itself when --from lies after today: a --from
    // three days ahead gives that one day.
    return Days{*from, to.value_or(std::max(today, *from))};
}

} // namespace PeriodOptions
