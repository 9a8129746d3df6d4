#pragma once

#include <QString>
#include <QtGlobal>

// Money worked out on the decimal text, in whole ten-thousandths, with no
// double anywhere: what the program's figures must come to, to the cent.
namespace ExactDecimal {

// "87.4567", "0.57", "12": the value in ten-thousandths; at most four decimals.
inline qint64 TenThousandths(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    Q_ASSERT(fraction.size() <= 4);
    return whole.toLongLong() * 10000 + fraction.leftJustified(4, QLatin1Char('0')).toLongLong();
}

// The rate per hour times the length, in ten-thousandths, a half to the even neighbour.
inline qint64 Amount(qint64 rate, qint64 msecs) {
    constexpr qint64 Hour = 3600000;
    const __int128 product = __int128(rate) * msecs;
    qint64 quotient = qint64(product / Hour);
    const qint64 twice = qint64(product % Hour) * 2;
    if (twice > Hour || (twice == Hour && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// Ten-thousandths in cents, a half away from zero (amounts here are never below zero).
inline qint64 Cents(qint64 tenThousandths) {
    return (tenThousandths + 50) / 100;
}

// Cents as the reports write them in the C locale: "1234.57".
inline QString Text(qint64 cents) {
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

} // namespace ExactDecimal
