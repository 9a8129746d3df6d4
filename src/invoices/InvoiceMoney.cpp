#include "invoices/InvoiceMoney.h"

#include <cmath>

namespace InvoiceMoney {

namespace {

// Products of hours and rates in ten-thousandths pass 64 bits for large ones.
__extension__ using Wide = __int128;

// A value with up to four decimals as a whole number of ten-thousandths; the
// stored doubles (80.1, 1234.565) are meant as the decimals they print.
qint64 tenThousandths(double value) {
    return qint64(std::llround(value * 10000.0));
}

// numerator / denominator rounded half away from zero.
qint64 halfUp(Wide numerator, qint64 denominator) {
    const Wide half = denominator / 2;
    return qint64(numerator >= 0 ? (numerator + half) / denominator
                                 : -((-numerator + half) / denominator));
}

} // namespace

qint64 CentsOf(double amount) {
    return halfUp(tenThousandths(amount), 100);
}

qint64 CentiHoursOf(Duration worked) {
    return halfUp(worked.msecs(), 36000);
}

qint64 LineCents(qint64 centiHours, double rate) {
    return halfUp(Wide(centiHours) * tenThousandths(rate), 10000);
}

qint64 TaxCents(qint64 netCents, double ratePercent) {
    return halfUp(Wide(netCents) * tenThousandths(ratePercent), 1000000);
}

double AmountOf(qint64 cents) {
    return double(cents) / 100.0;
}

} // namespace InvoiceMoney
