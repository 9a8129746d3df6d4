/*
 * Reads values and sums from a chart's categories and writes them as text. value() treats a
 * missing series as zero, so a category with a shorter list still charts.
 */
#include "charts/ChartData.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

double ChartData::value(int category, int series) const {
    const QList<double>& values = categories.at(category).values;
    return series < values.size() ? values.at(series) : 0.0;
}

double ChartData::positiveSum(int category) const {
    double sum = 0.0;
    for (double v : categories.at(category).values)
        sum += std::max(v, 0.0);
    return sum;
}

double ChartData::negativeSum(int category) const {
    double sum = 0.0;
    for (double v : categories.at(category).values)
        sum += std::min(v, 0.0);
    return sum;
}

int ChartData::seriesCount() const {
    qsizetype count = series.size();
    for (const Category& category : categories)
        count = std::max(count, category.values.size());
    return int(count);
}

bool ChartData::isEmpty() const {
    return std::all_of(categories.begin(), categories.end(), [](const Category& c) {
        // With no categories at all, this is true as well.
        return std::all_of(c.values.begin(), c.values.end(), [](double v) { return v == 0.0; });
    });
}

QString ChartData::number(double value) const {
    const double scale = std::pow(10.0, decimals);
    // The value is rounded to the set decimals first. With 2 decimals, 6.456 becomes 6.46, and 6.5
    // is written "6.5" because the shortest form drops trailing zeros.
    const double rounded = std::round(value * scale) / scale;
    // -0 would be written with its sign.
    return QLocale().toString(rounded == 0.0 ? 0.0 : rounded, 'f', QLocale::FloatingPointShortest);
}

QString ChartData::valueText(double value) const {
    return unit.isEmpty() ? number(value) : number(value) + QLatin1Char(' ') + unit;
}

QString ChartData::spokenLabel(int category) const {
    const Category& c = categories.at(category);
    return c.spoken.isEmpty() ? c.label : c.spoken;
}
