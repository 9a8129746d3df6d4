#include "base/DatePresets.h"

#include <algorithm>
#include <iterator>

namespace DatePresets {

namespace {

using Period = Range (*)(const QDate& today);

QDate monday(const QDate& day) {
    return day.addDays(1 - day.dayOfWeek());
}

QDate firstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

struct Preset {
    const char* caption;
    Period period;
};

const Preset Presets[] = {
    {"This Week",
     [](const QDate& t) {
         return Range{monday(t), monday(t).addDays(6)};
     }},
    {"Last Week",
     [](const QDate& t) {
         return Range{monday(t).addDays(-7), monday(t).addDays(-1)};
     }},
    {"This Month",
     [](const QDate& t) {
         return Range{firstOfMonth(t), firstOfMonth(t).addMonths(1).addDays(-1)};
     }},
    {"Last Month",
     [](const QDate& t) {
         return Range{firstOfMonth(t).addMonths(-1), firstOfMonth(t).addDays(-1)};
     }},
    {"This Year",
     [](const QDate& t) {
         return Range{QDate(t.year(), 1, 1), QDate(t.year(), 12, 31)};
     }},
};

} // namespace

QStringList Captions() {
    QStringList captions;
    for (const Preset& preset : Presets)
        captions << QLatin1String(preset.caption);
    return captions;
}

Range RangeOf(int preset, const QDate& today) {
    const Range range = Presets[std::clamp(preset, 0, int(std::size(Presets)) - 1)].period(today);
    return {range.from, std::min(range.to, today)};
}

} // namespace DatePresets
