#include "invoices/InvoiceMoney.h"

#include "base/AmountCents.h"

#include <cmath>
#include <numeric>

namespace InvoiceMoney {

namespace {

// Products of hours and rates in ten-thousandths pass 64 bits for large ones.
__extension__ using Wide = __int128;

// Rates past this (ten thousandths fit 64 bits many times over) are refused
// before they are billed.
constexpr double MostRate = 1e9;

// A value with up to four decimals as a whole number of ten-thousandths; the
// stored doubles (80.1, 87.4567) are meant as the decimals they print.
qint64 tenThousandths(double value) {
    return std::isfinite(value) && std::fabs(value) <= MostRate
               ? qint64(std::llround(value * 10000.0))
               : 0;
}

// numerator / denominator rounded half away from zero.
qint64 halfUp(Wide numerator, qint64 denominator) {
    const Wide half = denominator / 2;
    return qint64(numerator >= 0 ? (numerator + half) / denominator
                                 : -((-numerator + half) / denominator));
}

// numerator / denominator rounded down, and what is left (never negative).
std::pair<qint64, qint64> floorDivided(Wide numerator, qint64 denominator) {
    Wide quotient = numerator / denominator;
    Wide rest = numerator % denominator;
    if (rest < 0) {
        quotient -= 1;
        rest += denominator;
    }
    return {qint64(quotient), qint64(rest)};
}

} // namespace

qint64 CentsOf(double amount) {
    return AmountCents(amount);
}

qint64 CentiHoursOf(Duration worked) {
    return halfUp(worked.msecs(), 36000);
}

qint64 LineCents(qint64 centiHours, double rate) {
    return halfUp(Wide(centiHours) * tenThousandths(rate), 10000);
}

QList<qint64> LineShares(const QList<qint64>& centiHours, double rate) {
    const qint64 rate4 = tenThousandths(rate);
    QList<qint64> shares;
    QList<qint64> cutOff;
    for (const qint64 hours : centiHours) {
        const auto [cents, rest] = floorDivided(Wide(hours) * rate4, 10000);
        shares << cents;
        cutOff << rest;
    }
    const qint64 line =
        LineCents(std::accumulate(centiHours.begin(), centiHours.end(), qint64(0)), rate);
    qint64 left = line - std::accumulate(shares.begin(), shares.end(), qint64(0));
    QList<qsizetype> order(shares.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&cutOff](qsizetype a, qsizetype b) { return cutOff[a] > cutOff[b]; });
    for (qsizetype i = 0; left > 0 && i < order.size(); ++i, --left)
        ++shares[order[i]];
    return shares;
}

bool BillsNothing(qint64 centiHours, double rate) {
    return centiHours == 0 || tenThousandths(rate) == 0;
}

qint64 TaxCents(qint64 netCents, double ratePercent) {
    return halfUp(Wide(netCents) * tenThousandths(ratePercent), 1000000);
}

double AmountOf(qint64 cents) {
    return double(cents) / 100.0;
}

std::optional<qint64> TypedCents(const QString& text, const QLocale& locale) {
    const QString typed = text.trimmed();
    bool ok = false;
    const double amount = locale.toDouble(typed, &ok);
    // "nan", "inf" and exponents read as numbers; fractions of a cent are not money.
    const qsizetype point = typed.indexOf(locale.decimalPoint());
    const qsizetype decimals = point < 0 ? 0 : typed.size() - point - locale.decimalPoint().size();
    if (!ok || !std::isfinite(amount) || decimals > 2 ||
        typed.contains(locale.exponential(), Qt::CaseInsensitive) ||
        std::fabs(amount) * 100.0 > double(MostCents))
        return std::nullopt;
    return qint64(std::llround(amount * 100.0));
}

std::optional<QString> TaxRateProblem(double ratePercent) {
    if (std::isfinite(ratePercent) && ratePercent >= 0 && ratePercent <= 100)
        return std::nullopt;
    return QStringLiteral("The tax rate must be a number from 0 to 100 %.");
}

std::optional<QString> RateProblem(double rate) {
    if (std::isfinite(rate) && rate >= 0 && rate <= MostRate)
        return std::nullopt;
    return QStringLiteral("An hourly rate must be a number from 0 to 1,000,000,000.");
}

} // namespace InvoiceMoney
