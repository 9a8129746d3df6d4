/*
 * Reads typed option values (days, moments, lengths, choices and comma lists) into typed results.
 * Each returns nothing when the option is absent, and throws a UsageError naming the option and
 * the expected form when the text does not parse. "today" and bare times are taken relative to the
 * date from Clock.
 */
#include "cli/OptionValues.h"

#include "cli/CommandArguments.h"
#include "cli/CommandSpec.h"
#include "cli/IsoText.h"
#include "cli/UsageError.h"
#include "platform/Clock.h"
#include "platform/DurationText.h"

#include <QRegularExpression>

namespace {

UsageError badValue(const QString& option, const QString& value, const QString& expected) {
    return UsageError(QStringLiteral("--%1: \"%2\" is not %3").arg(option, value, expected));
}

std::optional<QTime> timeOfDay(const QString& text) {
    // Seconds are tried first; "9:05" fails "H:mm:ss" and then passes "H:mm".
    for (const char* format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace

namespace OptionValues {

std::optional<QDate> Day(const CommandArguments& arguments, const QString& option) {
    if (!arguments.has(option))
        return std::nullopt;
    const QString text = arguments.value(option).trimmed();
    const QDate today = Clock::now().date();
    // "today" and "yesterday" are accepted in any letter case; all other text must be an ISO day.
    if (text.compare(QLatin1String("today"), Qt::CaseInsensitive) == 0)
        return today;
    if (text.compare(QLatin1String("yesterday"), Qt::CaseInsensitive) == 0)
        return today.addDays(-1);
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        throw badValue(option, text, QStringLiteral("a day (YYYY-MM-DD, today or yesterday)"));
    return day;
}

std::optional<QDateTime> Moment(const CommandArguments& arguments, const QString& option) {
    if (!arguments.has(option))
        return std::nullopt;
    const QString text = arguments.value(option).trimmed();
    const QString expected = QStringLiteral("a moment (YYYY-MM-DD HH:MM, or HH:MM for today)");
    QString dayText;
    QString timeText = text;
    // The text splits at its first space or T after the start: "YYYY-MM-DD 9:30" gives a day and
    // "9:30". A text with no separator is all time, on today's date.
    if (const qsizetype split = text.indexOf(QRegularExpression(QStringLiteral("[ Tt]")));
        split > 0) {
        dayText = text.left(split);
        timeText = text.mid(split + 1).trimmed();
    }
    const QDate day =
        dayText.isEmpty() ? Clock::now().date() : QDate::fromString(dayText, Qt::ISODate);
    const std::optional<QTime> time = timeOfDay(timeText);
    if (!day.isValid() || !time)
        throw badValue(option, text, expected);
    return QDateTime(day, *time);
}

std::optional<Duration> Length(const CommandArguments& arguments, const QString& option) {
    if (!arguments.has(option))
        return std::nullopt;
    const QString text = arguments.value(option).trimmed();
    // The program's own H:MM form is tried before the ISO form such as PT1H30M.
    if (std::optional<Duration> typed = ParseDuration(text))
        return typed;
    if (std::optional<Duration> iso = IsoText::ParseLength(text))
        return iso;
    throw badValue(option, text, QStringLiteral("a length (H:MM, H:MM:SS or PT1H30M)"));
}

std::optional<QString> Choice(const CommandArguments& arguments, const QString& option) {
    if (!arguments.has(option))
        return std::nullopt;
    const QStringList choices = arguments.spec().option(option)->choices;
    const QString text = arguments.value(option).trimmed();
    for (const QString& choice : choices) {
        // Any letter case is accepted and the list's spelling is returned: "Project" gives
        // "project".
        if (choice.compare(text, Qt::CaseInsensitive) == 0)
            return choice;
    }
    throw badValue(option, text, QStringLiteral("one of ") + choices.join(QStringLiteral(", ")));
}

QStringList Items(const CommandArguments& arguments, const QString& option) {
    QStringList items;
    for (const QString& item :
         arguments.value(option).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Items are trimmed and blanks dropped: " a, ,b" gives "a" and "b".
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    }
    return items;
}

} // namespace OptionValues
