#include "base/SharedHelpers.h"

#include "base/StringTable.h"
#include "platform/ConvertError.h"
#include "platform/LocaleFormats.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

QString DurationFormat;
QString LongDurationFormat;
QString DateFormat;
bool TimerActive = false;

void BuildFormatTexts() {
    const QString sep = LocaleFormats::timeSeparator();
    DurationFormat = QLatin1String("hh") + sep + QLatin1String("mm");
    LongDurationFormat = DurationFormat + sep + QLatin1String("ss");
    DateFormat = LocaleDateFormat();
}

QString LocaleDateFormat() {
    const QString start = LocaleFormats::shortDateFormat().left(2).toUpper();
    if (start == QLatin1String("YY"))
        return QStringLiteral("YYYY/MM/DD");
    if (start == QLatin1String("DD"))
        return QStringLiteral("DD/MM/YYYY");
    if (start == QLatin1String("MM"))
        return QStringLiteral("MM/DD/YYYY");
    return QString();
}

TDateTime TruncSeconds(TDateTime moment) {
    const QTime t = DateTime::toTime(moment);
    return DateTime::fromTime(QTime(t.hour(), t.minute(), t.second()));
}

TDateTime RoundToMinute(TDateTime moment) {
    const QTime t = DateTime::toTime(moment);
    int minutes = t.hour() * 60 + t.minute() + (t.second() >= 45 ? 1 : 0);
    minutes %= 24 * 60;
    return DateTime::fromTime(QTime(minutes / 60, minutes % 60));
}

double CalcAmount(double rate, TDateTime duration) {
    if (rate == 0.0 || duration == 0.0)
        return 0.0;
    // The default rounding mode of nearbyint is to nearest, halves to even.
    const double fixedRate = std::nearbyint(rate * 10000.0);
    return std::nearbyint(fixedRate * duration * 24.0) / 10000.0;
}

namespace {

// Whole hours (any number of them), minutes and, when asked, seconds of a
// duration, two digits at least each, with the locale's time separator.
QString formatHours(TDateTime duration, bool withSeconds) {
    const qint64 msecs = DateTime::toMSecs(std::fabs(duration));
    const qint64 seconds = msecs / 1000;
    const auto two = [](qint64 n) {
        return QString::number(n).rightJustified(2, QLatin1Char('0'));
    };
    const QString sep = LocaleFormats::timeSeparator();
    QString text = two(seconds / 3600) + sep + two(seconds / 60 % 60);
    if (withSeconds)
        text += sep + two(seconds % 60);
    return duration < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

QString FormatDuration(TDateTime duration) {
    return formatHours(duration, true);
}

QString FormatHoursMinutes(TDateTime duration) {
    return formatHours(duration, false);
}

QString FormatFixed2(double amount) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(amount, 'f', 2);
}

QString FormatMoney(double amount) {
    return QLocale().toCurrencyString(amount, QString(), 2);
}

namespace {

int digitsAt(const QString& text, int from, int count) {
    const QString part = text.mid(from, count);
    bool ok = part.size() == count;
    for (const QChar c : part)
        ok = ok && c.isDigit() && c.unicode() < 128;
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return part.toInt();
}

} // namespace

TDateTime StampToDateTime(const QString& text, const QString& format) {
    const bool withTime = format == QLatin1String("YYYYMMDDHHMMSS");
    if (!withTime && format != QLatin1String("YYYYMMDD"))
        return 0.0;
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 4, 2), digitsAt(text, 6, 2));
    const QTime time =
        withTime ? QTime(digitsAt(text, 8, 2), digitsAt(text, 10, 2), digitsAt(text, 12, 2))
                 : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return DateTime::fromDate(date) + DateTime::fromTime(time);
}

QString FirstWord(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

bool CheckFileExists(const QString& fileName) {
    if (QFileInfo::exists(fileName))
        return true;
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                FormatStr(20, {fileName}), OkButton);
    return false;
}

MessageButton ShowCaptionedMessage(const QString& caption, const QString& text, MessageKind kind,
                                   MessageButtons buttons) {
    return ShowMessage(kind, caption, text, buttons);
}
