#include "charts/ChartTicks.h"

#include <algorithm>
#include <cmath>
#include <utility>

QList<double> ChartTicks(double low, double high, int most) {
    if (high < low)
        std::swap(low, high);
    if (high == low) {
        // One value alone still gets an axis: from zero to it, or one unit round it.
        if (low == 0.0)
            high = 1.0;
        else if (low > 0.0)
            low = 0.0;
        else
            high = 0.0;
    }
    const double rough = (high - low) / std::max(most, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10.0;
    for (double factor : {1.0, 2.0, 5.0}) {
        if (power * factor >= rough) {
            step = power * factor;
            break;
        }
    }
    const double first = std::floor(low / step + 1e-9);
    const double last = std::ceil(high / step - 1e-9);
    // Multiples of 0.1 carry binary noise: 0.30000000000000004 is written 0.3.
    const double scale = std::pow(10.0, std::max(0.0, -std::floor(std::log10(step))));
    QList<double> ticks;
    for (double n = first; n <= last; ++n)
        ticks << std::round(n * step * scale) / scale;
    return ticks;
}
