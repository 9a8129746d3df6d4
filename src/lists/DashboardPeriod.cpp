/*
 * Turns the dashboard's period choices into date ranges and, for a range, finds the earlier range
 * to compare it with and the whole span its bars cover. unitOf sorts a range as a week, a month, a
 * year or plain days by its first and last day, and Previous, Whole and PreviousCaption all switch
 * on that result.
 */
#include "lists/DashboardPeriod.h"

#include "base/DatePresets.h"

#include <QCoreApplication>

namespace DashboardPeriod {

namespace {

enum class Unit { Week, Month, Year, Days };

Unit unitOf(const DashboardSums::Period& p) {
    // A range from Monday of at most seven days is a week, so Monday to Wednesday is a week too;
    // this check comes first, so a week starting Monday 1 March is not a month.
    if (p.from.dayOfWeek() == 1 && p.days() <= 7)
        return Unit::Week;
    const bool sameYear = p.from.year() == p.to.year();
    // A range from the 1st that ends in the same month of the same year is a month, whether it
    // runs to the month's end or not.
    if (p.from.day() == 1 && sameYear && p.from.month() == p.to.month())
        return Unit::Month;
    // A range from 1 January ending in the same year but in a later month is a year.
    if (p.from.dayOfYear() == 1 && sameYear)
        return Unit::Year;
    return Unit::Days;
}

QString tr(const char* text) {
    return QCoreApplication::translate("DashboardPeriod", text);
}

} // namespace

QStringList Captions() {
    return DatePresets::Captions() << tr("All Time");
}

DashboardSums::Period Of(int choice, const QDate& today) {
    // Indices below the preset count are the presets' own ranges; the one after them is all time.
    if (choice < DatePresets::Captions().size()) {
        const DatePresets::Range range = DatePresets::RangeOf(choice, today);
        return {range.from, range.to};
    }
    const QDate first = DashboardSums::FirstDay();
    // With no first day the range is today alone, and a first day after today is cut back to
    // today.
    return {first.isValid() ? std::min(first, today) : today, today};
}

DashboardSums::Period Previous(const DashboardSums::Period& p) {
    switch (unitOf(p)) {
    case Unit::Week:
        return {p.from.addDays(-7), p.to.addDays(-7)};
    case Unit::Month: {
        const QDate from = p.from.addMonths(-1);
        // A whole month is compared with the whole month before.
        const bool whole = p.to.day() == p.to.daysInMonth();
        // For 1 to 31 March this gives 1 to 28 February in a non-leap year; for 1 to 10 March it
        // gives 1 to 10 February.
        return {from, whole ? from.addDays(from.daysInMonth() - 1) : p.to.addMonths(-1)};
    }
    case Unit::Year:
        return {p.from.addYears(-1), p.to.addYears(-1)};
    case Unit::Days:
        break;
    }
    // Any other range is compared with the same number of days, ending the day before it starts.
    return {p.from.addDays(-p.days()), p.from.addDays(-1)};
}

DashboardSums::Period Whole(const DashboardSums::Period& p) {
    switch (unitOf(p)) {
    case Unit::Week:
        return {p.from, p.from.addDays(6)};
    case Unit::Month:
        return {p.from, p.from.addDays(p.from.daysInMonth() - 1)};
    case Unit::Year:
        // A year's bars run to 31 December even when the range ends earlier.
        return {p.from, QDate(p.from.year(), 12, 31)};
    case Unit::Days:
        break;
    }
    return p;
}

QString PreviousCaption(const DashboardSums::Period& period) {
    switch (unitOf(period)) {
    case Unit::Week:
        return tr("Week before");
    case Unit::Month:
        return tr("Month before");
    case Unit::Year:
        return tr("Year before");
    case Unit::Days:
        break;
    }
    return tr("Period before");
}

} // namespace DashboardPeriod
