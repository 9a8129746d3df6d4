#include "platform/TypedText.h"

#include "platform/Clock.h"
#include "platform/LocaleFormats.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

enum class Part { Day, Month, Year };

// The longest text a typed date or time may hold; anything longer is no value.
constexpr int LongestTyped = 32;

// Runs of letters and runs of digits; everything else only separates them.
QStringList words(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\p{L}+|\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch& match : word.globalMatch(text))
        found << match.captured();
    return found;
}

bool allDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The order of day, month and year in a date format.
QList<Part> dateOrder(const QString& format) {
    QList<std::pair<qsizetype, Part>> found{{format.indexOf(QLatin1Char('d')), Part::Day},
                                            {format.indexOf(QLatin1Char('M')), Part::Month},
                                            {format.indexOf(QLatin1Char('y')), Part::Year}};
    std::sort(found.begin(), found.end());
    QList<Part> order;
    for (const auto& [at, part] : found)
        order << part;
    return order;
}

// The month a name or its beginning of three letters or more stands for, in the
// locale's words or in English; 0 for none.
int monthNamed(const QString& name, bool prefixOnly) {
    const QString folded = name.toCaseFolded();
    for (const QLocale& locale : {QLocale(), QLocale::c()}) {
        for (int month = 1; month <= 12; ++month) {
            for (const QString& written : {locale.monthName(month, QLocale::LongFormat),
                                           locale.standaloneMonthName(month, QLocale::LongFormat),
                                           locale.monthName(month, QLocale::ShortFormat)}) {
                const QString candidate = QString(written).remove(QLatin1Char('.')).toCaseFolded();
                if (prefixOnly ? candidate.startsWith(folded)
                               : folded == candidate ||
                                     (folded.size() >= 3 && candidate.startsWith(folded)))
                    return month;
            }
        }
    }
    return 0;
}

std::optional<int> fullYear(const QString& digits) {
    if (digits.size() == 4)
        return digits.toInt();
    if (digits.size() != 2)
        return std::nullopt;
    const int thisYear = Clock::now().date().year();
    const int century = (thisYear + 19) / 100 * 100;
    const int year = century + digits.toInt();
    return year > thisYear + 19 ? year - 100 : year;
}

std::optional<QDate> dateOf(int day, int month, std::optional<int> year) {
    if (!year)
        return std::nullopt;
    const QDate date(*year, month, day);
    // Day 0 of the program's dates, 30 Dec 1899, stands for "no date".
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        return std::nullopt;
    return date;
}

struct DateParts {
    int day = 0;
    int month = 0;
    std::optional<int> year;
};

// Digits alone, split in the locale's order: day and month of two digits where
// they can be, else one; the year of four digits, else two.
std::optional<QDate> splitDigits(const QString& rest, const QList<Part>& order, int at,
                                 const DateParts& found) {
    if (at == order.size())
        return rest.isEmpty() ? dateOf(found.day, found.month, found.year) : std::nullopt;
    const int longest = order[at] == Part::Year ? 4 : 2;
    const int shortest = order[at] == Part::Year ? 2 : 1;
    for (const int size : {longest, shortest}) {
        if (rest.size() < size)
            continue;
        DateParts next = found;
        const QString piece = rest.left(size);
        if (order[at] == Part::Year)
            next.year = fullYear(piece);
        else if (order[at] == Part::Day)
            next.day = piece.toInt();
        else
            next.month = piece.toInt();
        if (std::optional<QDate> date = splitDigits(rest.mid(size), order, at + 1, next))
            return date;
    }
    return std::nullopt;
}

// The separators of a time, a colon, a point or the locale's own, each escaped
// for a class of characters (where "[:" would begin a POSIX class).
QString timeSeparators() {
    return QRegularExpression::escape(QStringLiteral(":")) +
           QRegularExpression::escape(QStringLiteral(".")) +
           QRegularExpression::escape(QString(LocaleFormats::timeSeparator()));
}

} // namespace

namespace TypedText {

std::optional<QDate> ParseDate(const QString& text, const QString& format) {
    if (text.size() > LongestTyped)
        return std::nullopt;
    const QStringList parts = words(text);
    QList<Part> order = dateOrder(format.isEmpty() ? LocaleFormats::shortDateFormat() : format);
    if (parts.size() == 1 && allDigits(parts[0]))
        return splitDigits(parts[0], order, 0, DateParts());
    if (parts.size() != 3)
        return std::nullopt;
    // A year written first, as in 2026-12-03, is followed by month and day.
    if (allDigits(parts[0]) && parts[0].size() == 4)
        order = {Part::Year, Part::Month, Part::Day};
    int day = 0;
    int month = 0;
    std::optional<int> year;
    QList<Part> left = order;
    for (const QString& part : parts) {
        if (!allDigits(part)) {
            month = monthNamed(part, false);
            if (month == 0 || !left.removeOne(Part::Month))
                return std::nullopt;
        }
    }
    for (const QString& part : parts) {
        if (!allDigits(part))
            continue;
        if (left.isEmpty())
            return std::nullopt;
        const Part meaning = left.takeFirst();
        if (meaning == Part::Year)
            year = fullYear(part);
        else if (part.size() > 2)
            return std::nullopt;
        else if (meaning == Part::Day)
            day = part.toInt();
        else
            month = part.toInt();
    }
    return dateOf(day, month, year);
}

bool CouldBecomeDate(const QString& text) {
    if (text.size() > LongestTyped)
        return false;
    const QStringList parts = words(text);
    if (parts.size() > 3)
        return false;
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        return allDigits(part) ? part.size() <= 8 : monthNamed(part, true) != 0;
    });
}

std::optional<QTime> ParseTimeOfDay(const QString& text) {
    if (text.size() > LongestTyped)
        return std::nullopt;
    QString rest = text.trimmed().toCaseFolded();
    // The half of the day, written after the time.
    std::optional<bool> afternoon;
    const QLocale locale;
    const QList<std::pair<QString, bool>> halves{{locale.amText().toCaseFolded(), false},
                                                 {locale.pmText().toCaseFolded(), true},
                                                 {QStringLiteral("a.m."), false},
                                                 {QStringLiteral("p.m."), true},
                                                 {QStringLiteral("am"), false},
                                                 {QStringLiteral("pm"), true},
                                                 {QStringLiteral("a"), false},
                                                 {QStringLiteral("p"), true}};
    for (const auto& [half, pm] : halves) {
        if (!half.isEmpty() && rest.endsWith(half)) {
            rest.chop(half.size());
            afternoon = pm;
            break;
        }
    }
    const QRegularExpression separated(
        QStringLiteral("^\\s*(\\d{1,2})(?:[%1](\\d{1,2}))?(?:[%1](\\d{1,2}))?\\s*$")
            .arg(timeSeparators()));
    int hour = 0;
    int minute = 0;
    int second = 0;
    const QString plain = rest.trimmed();
    if (allDigits(plain) && plain.size() > 2) {
        if (plain.size() > 6)
            return std::nullopt;
        // Digits alone: the last pairs are minutes and seconds.
        const int pairs = plain.size() > 4 ? 2 : 1;
        const qsizetype hourDigits = plain.size() - 2 * pairs;
        hour = plain.left(hourDigits).toInt();
        minute = plain.mid(hourDigits, 2).toInt();
        second = pairs == 2 ? plain.right(2).toInt() : 0;
    } else {
        const QRegularExpressionMatch match = separated.match(rest);
        if (!match.hasMatch())
            return std::nullopt;
        hour = match.captured(1).toInt();
        minute = match.captured(2).toInt();
        second = match.captured(3).toInt();
    }
    if (afternoon) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (*afternoon ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

bool CouldBecomeTimeOfDay(const QString& text) {
    // Digits and separators, then perhaps the letters of a.m. or p.m.
    const QRegularExpression partial(
        QStringLiteral("^[\\d\\s%1]*[\\p{L}.\\s]*$").arg(timeSeparators()));
    const QStringList parts = words(text);
    return text.size() <= LongestTyped && partial.match(text).hasMatch() &&
           std::count_if(parts.begin(), parts.end(), allDigits) <= 3;
}

} // namespace TypedText
