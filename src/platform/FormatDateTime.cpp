#include "platform/FormatDateTime.h"

#include "platform/LocaleFormats.h"

#include <QLocale>

namespace {

// The day in the date pattern, then the long time when the time is not midnight.
QString dateAndTime(TDateTime value, const QString& datePattern) {
    QLocale locale;
    QString text = locale.toString(DateTime::toDate(value), datePattern);
    if (DateTime::timePart(value) != 0.0)
        text += QLatin1Char(' ') +
                locale.toString(DateTime::toTime(value), LocaleFormats::longTimeFormat());
    return text;
}

class Formatter {
public:
    Formatter(const QString& format, TDateTime value)
        : m_format(format), m_date(DateTime::toDate(value)), m_time(DateTime::toTime(value)),
          m_value(value) {}

    QString run() {
        while (m_pos < m_format.size())
            step();
        return m_out;
    }

private:
    int runLength(QChar c) const {
        int n = 0;
        while (m_pos + n < m_format.size() && m_format.at(m_pos + n).toLower() == c)
            ++n;
        return n;
    }

    bool startsWith(const char* token) const {
        return m_format.mid(m_pos).startsWith(QLatin1String(token), Qt::CaseInsensitive);
    }

    static QString two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

    int hour12() const {
        const int h = m_time.hour() % 12;
        return h == 0 ? 12 : h;
    }

    void step() {
        const QChar c = m_format.at(m_pos);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = m_format.indexOf(c, m_pos + 1);
            const int stop = end < 0 ? m_format.size() : end;
            m_out += m_format.mid(m_pos + 1, stop - m_pos - 1);
            m_pos = stop + 1;
            return;
        }
        if (startsWith("am/pm") || startsWith("a/p") || startsWith("ampm")) {
            const bool pm = m_time.hour() >= 12;
            if (startsWith("a/p")) {
                m_out += QLatin1String(pm ? "p" : "a");
                m_pos += 3;
            } else {
                m_out += pm ? QLocale().pmText() : QLocale().amText();
                m_pos += startsWith("ampm") ? 4 : 5;
            }
            m_twelveHour = true;
            return;
        }
        const int n = runLength(lower);
        if (lower == QLatin1Char('d')) {
            emitDay(n);
        } else if (lower == QLatin1Char('m')) {
            emitMonthOrMinute(n);
        } else if (lower == QLatin1Char('y')) {
            m_out += n <= 2 ? two(m_date.year() % 100) : QString::number(m_date.year());
        } else if (lower == QLatin1Char('h')) {
            const int h = hourValue();
            m_out += n >= 2 ? two(h) : QString::number(h);
            m_afterHour = true;
            m_pos += n;
            return;
        } else if (lower == QLatin1Char('n')) {
            m_out += n >= 2 ? two(m_time.minute()) : QString::number(m_time.minute());
        } else if (lower == QLatin1Char('s')) {
            m_out += n >= 2 ? two(m_time.second()) : QString::number(m_time.second());
        } else if (lower == QLatin1Char('z')) {
            m_out += n >= 3 ? QString::number(m_time.msec()).rightJustified(3, QLatin1Char('0'))
                            : QString::number(m_time.msec());
        } else if (lower == QLatin1Char('t')) {
            const QString pattern =
                n >= 2 ? LocaleFormats::longTimeFormat() : LocaleFormats::shortTimeFormat();
            m_out += QLocale().toString(m_time, pattern);
        } else if (lower == QLatin1Char('c')) {
            m_out += dateAndTime(m_value, LocaleFormats::shortDateFormat());
        } else if (c == QLatin1Char('/')) {
            m_out += LocaleFormats::dateSeparator();
            m_pos += 1;
            return;
        } else if (c == QLatin1Char(':')) {
            m_out += LocaleFormats::timeSeparator();
            m_pos += 1;
            return;
        } else {
            m_out += c;
            m_pos += 1;
            return;
        }
        m_pos += n;
        m_afterHour = false;
    }

    int hourValue() const {
        // A 12-hour marker anywhere later in the format switches the clock.
        const QString rest = m_format.mid(m_pos).toLower();
        const bool twelve = m_twelveHour || rest.contains(QLatin1String("am/pm")) ||
                            rest.contains(QLatin1String("a/p")) ||
                            rest.contains(QLatin1String("ampm"));
        return twelve ? hour12() : m_time.hour();
    }

    void emitDay(int n) {
        QLocale locale;
        switch (n) {
        case 1:
            m_out += QString::number(m_date.day());
            break;
        case 2:
            m_out += two(m_date.day());
            break;
        case 3:
            m_out += locale.dayName(m_date.dayOfWeek(), QLocale::ShortFormat);
            break;
        case 4:
            m_out += locale.dayName(m_date.dayOfWeek(), QLocale::LongFormat);
            break;
        case 5:
            m_out += locale.toString(m_date, LocaleFormats::shortDateFormat());
            break;
        default:
            m_out += locale.toString(m_date, QLocale::LongFormat);
            break;
        }
    }

    void emitMonthOrMinute(int n) {
        if (m_afterHour && n <= 2) {
            m_out += n == 2 ? two(m_time.minute()) : QString::number(m_time.minute());
            return;
        }
        QLocale locale;
        if (n == 1)
            m_out += QString::number(m_date.month());
        else if (n == 2)
            m_out += two(m_date.month());
        else if (n == 3)
            m_out += locale.monthName(m_date.month(), QLocale::ShortFormat);
        else
            m_out += locale.monthName(m_date.month(), QLocale::LongFormat);
    }

    const QString m_format;
    const QDate m_date;
    const QTime m_time;
    const TDateTime m_value;
    QString m_out;
    int m_pos = 0;
    bool m_afterHour = false;
    bool m_twelveHour = false;
};

} // namespace

QString FormatDateTime(const QString& format, TDateTime value) {
    return Formatter(format.isEmpty() ? QStringLiteral("c") : format, value).run();
}

QString FormatDateFullYear(TDateTime value) {
    return QLocale().toString(DateTime::toDate(value), LocaleFormats::shortDateFormatFullYear());
}

QString FormatDayFullYear(const QDate& day) {
    return day.isValid() ? FormatDateFullYear(DateTime::fromDate(day)) : QString();
}

QString FormatDateTimeFullYear(TDateTime value) {
    return dateAndTime(value, LocaleFormats::shortDateFormatFullYear());
}
