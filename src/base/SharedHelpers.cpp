#include "base/SharedHelpers.h"

#include "base/AmountCents.h"
#include "base/StringTable.h"
#include "platform/ConvertError.h"
#include "platform/FormatDateTime.h"
#include "platform/LocaleFormats.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

QString DateFormat;
bool TimerActive = false;

void BuildFormatTexts() {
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

QString FormatDay(TDateTime moment) {
    const QString format = LocaleDateFormat();
    return format.isEmpty() ? FormatDateFullYear(moment) : FormatDateTime(format, moment);
}

TDateTime RoundToMinute(TDateTime moment) {
    const QTime t = DateTime::toTime(moment);
    int minutes = t.hour() * 60 + t.minute() + (t.second() >= 45 ? 1 : 0);
    minutes %= 24 * 60;
    return DateTime::fromTime(QTime(minutes / 60, minutes % 60));
}

TDateTime WithRoundedDay(TDateTime moment) {
    const TDateTime day = DateTime::datePart(moment);
    if (RoundToMinute(moment) == 0.0 && DateTime::toTime(moment) >= QTime(23, 59))
        return day + 1;
    return moment;
}

double CalcAmount(double rate, Duration duration) {
    if (rate == 0.0 || duration.isZero())
        return 0.0;
    // The default rounding mode of nearbyint is to nearest, halves to even.
    constexpr double MSecsPerHour = 3600000.0;
    const double fixedRate = std::nearbyint(rate * 10000.0);
    return std::nearbyint(fixedRate * double(duration.msecs()) / MSecsPerHour) / 10000.0;
}

QString FormatFixed2(double amount) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(RoundToCents(amount), 'f', 2);
}

QString FormatMoney(double amount) {
    return QLocale().toCurrencyString(RoundToCents(amount), QString(), 2);
}

double RoundToCents(double amount) {
    // Printing the double as it lies would round 2.315 down.
    return std::isfinite(amount) ? double(AmountCents(amount)) / 100.0 : amount;
}

QString FormatAmount(double amount) {
    return QLocale().toString(RoundToCents(amount), 'f', 2);
}

namespace {

// Four decimals at most, two at least: 87.4567, 12345.678, 80.00.
int RateDecimals(double rate) {
    const double tenThousandths = std::abs(std::round(rate * 10000.0));
    for (int decimals = 2; decimals < 4; ++decimals)
        if (std::fmod(tenThousandths, std::pow(10.0, 4 - decimals)) == 0.0)
            return decimals;
    return 4;
}

double RoundToRate(double rate) {
    return std::round(rate * 10000.0) / 10000.0;
}

} // namespace

QString FormatRate(double rate, const QLocale& locale) {
    if (!std::isfinite(rate))
        return locale.toString(rate);
    return locale.toString(RoundToRate(rate), 'f', RateDecimals(rate));
}

QString FormatMoneyRate(double rate) {
    if (!std::isfinite(rate))
        return QLocale().toString(rate);
    return QLocale().toCurrencyString(RoundToRate(rate), QString(), RateDecimals(rate));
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
