#include "platform/DurationText.h"

#include "platform/LocaleFormats.h"

#include <QRegularExpression>

namespace {

// The locale's time separator or a colon, as a pattern.
QString separator() {
    const QString sep = QRegularExpression::escape(QString(LocaleFormats::timeSeparator()));
    return sep == QLatin1String(":") ? sep : QStringLiteral("(?:%1|:)").arg(sep);
}

QString formatHours(Duration duration, bool withSeconds,
                    QChar separator = LocaleFormats::timeSeparator()) {
    const qint64 seconds = std::llabs(duration.wholeSeconds());
    const auto two = [](qint64 n) {
        return QString::number(n).rightJustified(2, QLatin1Char('0'));
    };
    const QString sep(separator);
    QString text = two(seconds / 3600) + sep + two(seconds / 60 % 60);
    if (withSeconds)
        text += sep + two(seconds % 60);
    return duration.wholeSeconds() < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

QString FormatDuration(Duration duration) {
    return formatHours(duration, true);
}

QString FormatDurationWithColons(Duration duration) {
    return formatHours(duration, true, QLatin1Char(':'));
}

QString FormatHoursMinutes(Duration duration) {
    return formatHours(duration, false);
}

std::optional<Duration> ParseDuration(const QString& text) {
    const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,6})(?:%1([0-5]?\\d)(?:%1([0-5]?\\d))?)?$").arg(separator()));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return Duration::fromSeconds(match.captured(1).toLongLong() * 3600 +
                                 match.captured(2).toLongLong() * 60 +
                                 match.captured(3).toLongLong());
}

std::optional<Duration> ParseTypedDuration(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^(\\d{1,2})(\\d\\d)(\\d\\d)?$"));
    const QRegularExpressionMatch match = digits.match(text.trimmed());
    if (!match.hasMatch())
        return ParseDuration(text);
    const qint64 minutes = match.captured(2).toLongLong();
    const qint64 seconds = match.captured(3).toLongLong();
    if (minutes > 59 || seconds > 59)
        return std::nullopt;
    return Duration::fromSeconds(match.captured(1).toLongLong() * 3600 + minutes * 60 + seconds);
}

QString NotALengthText(const QString& typed) {
    return QStringLiteral("\"%1\" is not a length of time: type hours, minutes and seconds as "
                          "%2, or hours and minutes as %3, for example.")
        .arg(typed, FormatDuration(Duration::fromSeconds(26 * 3600 + 30 * 60)),
             QStringLiteral("0245"));
}

bool CouldBecomeDuration(const QString& text) {
    const QRegularExpression partial(
        QStringLiteral("^\\d{0,6}(?:%1\\d{0,2}){0,2}$").arg(separator()));
    return partial.match(text).hasMatch();
}
