/*
 * Converts dates, moments and lengths of time to ISO 8601 text, and parses lengths back from it,
 * for JSON output and for script input.
 */
#include "cli/IsoText.h"

#include <QRegularExpression>

namespace IsoText {

QString Day(const QDate& day) {
    return day.toString(Qt::ISODate);
}

QString Moment(const QDateTime& local) {
    // Re-expressing the moment at its own offset from UTC makes the ISO text carry that offset
    // explicitly.
    const QDateTime moment = local.toOffsetFromUtc(local.offsetFromUtc());
    return moment.toString(Qt::ISODate);
}

QString Length(Duration length) {
    qint64 msecs = length.msecs();
    QString text = QStringLiteral("PT");
    if (msecs < 0) {
        text.prepend(QLatin1Char('-'));
        msecs = -msecs;
    }
    // Hours are never carried into days: 95,400,000 ms gives 26 hours, 30 minutes and no seconds,
    // written "PT26H30M".
    const qint64 hours = msecs / 3600000;
    const qint64 minutes = msecs / 60000 % 60;
    const qint64 millis = msecs % 60000;
    if (hours > 0)
        text += QString::number(hours) + QLatin1Char('H');
    if (minutes > 0)
        text += QString::number(minutes) + QLatin1Char('M');
    // Seconds are written when nonzero, or when hours and minutes are both zero, so zero is
    // "PT0S". 45,500 ms gives "45", then ".500" trimmed to ".5", making "PT45.5S".
    if (millis > 0 || (hours == 0 && minutes == 0)) {
        text += QString::number(millis / 1000);
        if (millis % 1000 != 0)
            text += QLatin1Char('.') + QStringLiteral("%1")
                                           .arg(millis % 1000, 3, 10, QLatin1Char('0'))
                                           .remove(QRegularExpression(QStringLiteral("0+$")));
        text += QLatin1Char('S');
    }
    return text;
}

std::optional<Duration> ParseLength(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^P(?:(\\d{1,9})D)?(?:T(?:(\\d{1,9})H)?(?:(\\d{1,9})M)?(?:(\\d{1,9}(?:[.,]"
                       "\\d{1,3})?)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Absent groups read as 0, and a comma before the fraction of the seconds is taken as a point.
    // "P1DT2H" sums to (1·24+2)·60 minutes, 93,600,000 ms.
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    // "P" and "PT" alone say nothing; nine digits a part keep the sum within 64 bits.
    if (!match.hasMatch() || match.captured(0).size() <= 2)
        return std::nullopt;
    const auto number = [&match](int group) { return match.captured(group).toLongLong(); };
    const double seconds =
        QString(match.captured(4)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const qint64 msecs =
        ((number(1) * 24 + number(2)) * 60 + number(3)) * 60000 + qRound64(seconds * 1000);
    return Duration::fromMSecs(msecs);
}

} // namespace IsoText
