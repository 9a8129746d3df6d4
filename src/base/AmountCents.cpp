#include "base/AmountCents.h"

#include <charconv>
#include <cmath>

namespace {

// From here on a double holds no fraction of a cent, and cents still fit.
constexpr double DecimalLimit = 1e14;

} // namespace

qint64 AmountCents(double amount) {
    if (std::isnan(amount))
        return 0;
    const double size = std::fabs(amount);
    if (size < 0.004)
        return 0;
    if (size >= DecimalLimit)
        return std::isinf(amount) ? 0 : qint64(std::llround(amount * 100.0));
    // The shortest decimal that reads back as the same double: what was written.
    char digits[64];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, size, std::chars_format::fixed);
    qint64 cents = 0;
    int decimals = -1; // none seen before the point
    bool up = false;
    for (const char* c = digits; c != written.ptr; ++c) {
        if (*c == '.') {
            decimals = 0;
            continue;
        }
        const int digit = *c - '0';
        if (decimals < 2) {
            cents = cents * 10 + digit;
            if (decimals >= 0)
                ++decimals;
        } else {
            up = digit >= 5;
            break;
        }
    }
    for (int missing = decimals < 0 ? 2 : 2 - decimals; missing > 0; --missing)
        cents *= 10;
    if (up)
        ++cents;
    return amount < 0 ? -cents : cents;
}
