/*
 * Parses the text of a file's cells: dates in three number orders, times of day, moments, lengths,
 * money and yes or no. Numbers pass through decimal(), which keeps them as an integer count of
 * units at a decimal scale, and scaledRounded() turns that into seconds or cents without floating
 * point. A date order or decimal mark given at construction overrides what the text suggests; with
 * neither given, the text decides, and an ambiguous date fails with a reason.
 */
#include "import/ImportValues.h"

#include <QRegularExpression>

namespace {

// Decimals beyond these are dropped after rounding: nothing a tracker writes needs more.
constexpr int MaxDecimals = 9;
constexpr int MaxWholeDigits = 12;

qint64 powerOfTen(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// units / 10^scale * factor, rounded half away from zero.
qint64 scaledRounded(qint64 units, int scale, qint64 factor) {
    // Example: 1.25 hours is units 125 at scale 2 with factor 3600, giving product 450000 and
    // divisor 100, so 4500 seconds. For 0.005 in cents, product 500 and rest 500 give 2·500 ≥
    // 1000, which rounds to 1.
    const qint64 divisor = powerOfTen(scale);
    const qint64 product = units * factor;
    const qint64 whole = product / divisor;
    const qint64 rest = product % divisor;
    if (2 * (rest < 0 ? -rest : rest) >= divisor)
        return whole + (product < 0 ? -1 : 1);
    return whole;
}

} // namespace

QString ImportValues::quoted(const QString& text) {
    return QStringLiteral("\u201C") + text + QStringLiteral("\u201D");
}

// A null usual mark becomes the point, so m_usualMark is never null; m_decimalMark stays null when
// the person chose no mark.
ImportValues::ImportValues(DateOrder order, QChar decimalMark, QChar usualMark)
    : m_order(order), m_decimalMark(decimalMark),
      m_usualMark(usualMark.isNull() ? QLatin1Char('.') : usualMark) {}

// Guesses from the text alone. A four-digit first part means year first; a dot separator or a
// first part over 12 means day first; a middle part over 12 means month first. So 03/25/2024 gives
// MonthDayYear, while 03/04/2024 stays Detect.
DateOrder ImportValues::orderOf(const QString& date) {
    static const QRegularExpression parts(QStringLiteral("^\\s*(\\d+)([-/.])(\\d+)[-/.](\\d+)"));
    const QRegularExpressionMatch m = parts.match(date);
    if (!m.hasMatch())
        return DateOrder::Detect;
    if (m.capturedLength(1) == 4)
        return DateOrder::YearMonthDay;
    if (m.captured(2) == QLatin1String(".") || m.captured(1).toInt() > 12)
        return DateOrder::DayMonthYear;
    if (m.captured(3).toInt() > 12)
        return DateOrder::MonthDayYear;
    return DateOrder::Detect;
}

bool ImportValues::date(const QString& text, QDate* date, QString* why) const {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,4})([-/.])(\\d{1,2})\\2(\\d{1,4})\\.?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) {
        *why = tr("The date %1 is not a date.").arg(quoted(t));
        return false;
    }
    DateOrder order = orderOf(t);
    // The person's chosen order wins over the guess unless the guess is year first, and it also
    // fills in when there is no guess. A four-digit first part then forces year first.
    if (order == DateOrder::Detect ||
        (order != DateOrder::YearMonthDay && m_order != DateOrder::Detect))
        order = m_order;
    if (m.capturedLength(1) == 4)
        order = DateOrder::YearMonthDay;
    if (order == DateOrder::Detect) {
        *why = tr("The date %1 could be day or month first; choose the order of the dates.")
                   .arg(quoted(t));
        return false;
    }
    const int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
    int year = c, month = b, day = a;
    if (order == DateOrder::YearMonthDay) {
        year = a;
        month = b;
        day = c;
    } else if (order == DateOrder::MonthDayYear) {
        month = a;
        day = b;
    }
    // The year is the first part in year-first dates and the last part otherwise. Two digits mean
    // 2000 onward (24 gives 2024), and any count other than two or four is refused.
    const int yearDigits =
        order == DateOrder::YearMonthDay ? m.capturedLength(1) : m.capturedLength(4);
    if (yearDigits == 2)
        year += 2000;
    *date = QDate(year, month, day);
    if (yearDigits != 2 && yearDigits != 4)
        *date = QDate();
    if (!date->isValid()) {
        *why = tr("The date %1 is not a day of the calendar.").arg(quoted(t));
        return false;
    }
    return true;
}

bool ImportValues::timeOfDay(const QString& text, QTime* time, QString* why) const {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = form.match(t);
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toUpper();
    // An hour from 1 to 12 is required with AM or PM: 12 AM becomes 0 and 1 PM becomes 13. Without
    // either, QTime refuses an hour of 24 or more and minutes over 59.
    bool valid = m.hasMatch() && (half.isEmpty() || (hour >= 1 && hour <= 12));
    if (half == QLatin1String("AM") && hour == 12)
        hour = 0;
    else if (half == QLatin1String("PM") && hour != 12)
        hour += 12;
    *time = QTime(hour, m.captured(2).toInt(), m.captured(3).toInt());
    if (!valid || !time->isValid()) {
        *why = tr("The time %1 is not a time of day.").arg(quoted(t));
        return false;
    }
    return true;
}

bool ImportValues::moment(const QString& text, const QDate& day, QDateTime* moment,
                          QString* why) const {
    QString t = text.trimmed();
    static const QRegularExpression isoSeparator(QStringLiteral("^(\\d{4}-\\d{1,2}-\\d{1,2})T"));
    // An ISO T becomes a space, so 2024-03-05T09:30 is read as 2024-03-05 09:30.
    t.replace(isoSeparator, QStringLiteral("\\1 "));
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    // A first word without a colon is the date; otherwise the whole text is a time on the given
    // day.
    const bool withDate = space > 0 && !t.left(space).contains(QLatin1Char(':'));
    QDate date = day;
    if (withDate && !this->date(t.left(space), &date, why))
        return false;
    QTime time;
    if (!timeOfDay(withDate ? t.mid(space + 1) : t, &time, why))
        return false;
    *moment = QDateTime(date, time);
    return true;
}

// With no chosen mark, the later of the two marks is the decimal one when both appear (1.234,5
// gives a comma). A mark that appears only once and is not followed by exactly three characters is
// decimal. Anything else takes the usual mark, so 1,234 reads as 1234 when the usual mark is a
// point.
QChar ImportValues::decimalMarkOf(const QString& text) const {
    if (!m_decimalMark.isNull())
        return m_decimalMark;
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (point >= 0 && comma >= 0)
        return point > comma ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype at = point >= 0 ? point : comma;
    if (at < 0)
        return m_usualMark;
    const QChar mark = text.at(at);
    const bool once = text.indexOf(mark) == at;
    const bool thousands = text.size() - at - 1 == 3;
    return once && !thousands ? mark : m_usualMark;
}

bool ImportValues::decimal(const QString& text, qint64* units, int* scale) const {
    const QChar mark = decimalMarkOf(text);
    const QChar other = mark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    QString t;
    // The other mark, spaces, apostrophes, no-break spaces and narrow no-break spaces are dropped
    // as digit grouping.
    for (const QChar c : text.trimmed()) {
        if (c != other && c != QLatin1Char(' ') && c != QLatin1Char('\'') && c != QChar(0x00A0) &&
            c != QChar(0x202F))
            t += c;
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    const qsizetype at = t.indexOf(mark);
    const QString whole = at < 0 ? t : t.left(at);
    QString decimals = at < 0 ? QString() : t.mid(at + 1);
    const auto digitsOnly = [](const QString& s) {
        for (const QChar c : s) {
            // The bound rejects the digits of other scripts that isDigit accepts, since all of
            // them lie above '9'.
            if (!c.isDigit() || c.unicode() > '9')
                return false;
        }
        return true;
    };
    // A lone mark, a bare sign, more than 12 whole digits or any other character fails.
    if ((whole.isEmpty() && decimals.isEmpty()) || whole.size() > MaxWholeDigits ||
        !digitsOnly(whole) || !digitsOnly(decimals))
        return false;
    // Beyond nine decimals only the rounding digit matters for cents or seconds.
    decimals.truncate(MaxDecimals);
    *scale = int(decimals.size());
    *units = (whole.isEmpty() ? 0 : whole.toLongLong()) * powerOfTen(*scale) +
             (decimals.isEmpty() ? 0 : decimals.toLongLong());
    if (negative)
        *units = -*units;
    return true;
}

bool ImportValues::length(const QString& text, qint64* seconds, QString* why) const {
    const QString t = text.trimmed();
    static const QRegularExpression clock(
        QStringLiteral("^(\\d{1,9}):([0-5]\\d)(?::([0-5]\\d))?$"));
    const QRegularExpressionMatch m = clock.match(t);
    // Clock form H:MM or H:MM:SS, with minutes and seconds below 60; for example, 1:30 is 5400
    // seconds.
    if (m.hasMatch()) {
        *seconds = m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 +
                   m.captured(3).toLongLong();
        return true;
    }
    qint64 units = 0;
    int scale = 0;
    // Otherwise the text is a number of hours, with no colon and not negative: 1.5 gives 5400
    // seconds.
    if (!t.contains(QLatin1Char(':')) && decimal(t, &units, &scale) && units >= 0) {
        *seconds = scaledRounded(units, scale, 3600);
        return true;
    }
    *why = tr("The length %1 is not a length of time.").arg(quoted(t));
    return false;
}

bool ImportValues::cents(const QString& text, qint64* cents, QString* why) const {
    qint64 units = 0;
    int scale = 0;
    if (!decimal(text, &units, &scale)) {
        *why = tr("The amount %1 is not a number.").arg(quoted(text.trimmed()));
        return false;
    }
    *cents = scaledRounded(units, scale, 100);
    return true;
}

bool ImportValues::yesNo(const QString& text, bool* value, QString* why) const {
    const QString t = text.trimmed().toLower();
    static const QStringList yes = {QStringLiteral("yes"), QStringLiteral("true"),
                                    QStringLiteral("1"), QStringLiteral("y")};
    static const QStringList no = {QStringLiteral("no"), QStringLiteral("false"),
                                   QStringLiteral("0"), QStringLiteral("n")};
    *value = yes.contains(t);
    if (*value || no.contains(t))
        return true;
    *why = tr("%1 is neither yes nor no.").arg(quoted(text.trimmed()));
    return false;
}

QStringList ImportValues::tags(const QString& text) {
    QStringList found;
    // For example, "a, ,b" gives a and b, since empty pieces are dropped after trimming.
    for (const QString& tag : text.split(QLatin1Char(','))) {
        const QString t = tag.trimmed();
        if (!t.isEmpty())
            found += t;
    }
    return found;
}
