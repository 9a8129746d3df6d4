/*
 * Lays out and paints the frame that value-axis charts share. axes() measures the tick labels, the
 * unit and the legend to find the plot rectangle and each category's slot. paintBody then draws in
 * a fixed order: grid, the subclass's series, the zero line, category labels and legend. The same
 * Axes result serves painting and the item shapes of subclasses, so both must come from the same
 * area and metrics.
 */
#include "charts/AxisChart.h"

#include "charts/ChartTicks.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

double AxisChart::Axes::y(double value) const {
    const double low = ticks.first();
    const double high = ticks.last();
    // Maps linearly from the first tick to the last onto the plot's height, going upward. With
    // ticks 0..10, a bottom at 200 and a height of 100, the value 5 lands at 150.
    return plot.bottom() - (value - low) / (high - low) * plot.height();
}

double AxisChart::Axes::slotCentre(int category) const {
    return plot.left() + slotWidth * (category + 0.5);
}

std::pair<double, double> AxisChart::range() const {
    // Both ends start at zero, so the axis always includes the zero line even when every value is
    // positive.
    double low = 0.0;
    double high = 0.0;
    for (const ChartData::Category& category : data().categories) {
        for (double v : category.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    return {low, high};
}

AxisChart::Axes AxisChart::axes(const QRectF& area, const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    Axes result;
    const auto [low, high] = range();
    // A tick for about every three lines of text, at least two.
    result.ticks = ChartTicks(low, high, std::clamp(int(area.height() / (em * 3)), 2, 8));
    double labelWidth = 0;
    for (double tick : result.ticks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(data().number(tick)));
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(data().unit));
    const double top = em * (hasLegend() ? 2.6 : 1.6);
    // The left margin holds the widest label plus a gap. The top holds the unit line and, with a
    // legend, its row above. The bottom holds the category labels.
    result.plot = area.adjusted(labelWidth + em * 0.6, top, -em * 0.5, -em * 1.6);
    // The divisor is kept at one or more, so an empty category list gives one slot as wide as the
    // plot.
    result.slotWidth = result.plot.width() / std::max<qsizetype>(1, data().categories.size());
    return result;
}

void AxisChart::paintBody(QPainter& painter, const QRectF& area,
                          const QFontMetricsF& metrics) const {
    const Axes a = axes(area, metrics);
    paintGrid(painter, a, metrics);
    paintSeries(painter, a, metrics.height());
    // The zero line over the bars, which grow from it.
    painter.setPen(QPen(ChartPalette::axis(), metrics.height() * 0.07));
    const double zero = a.y(0.0);
    painter.drawLine(QPointF(a.plot.left(), zero), QPointF(a.plot.right(), zero));
    // Labels and legend come after the series, so bars never cover them.
    paintLabels(painter, a, area, metrics);
    if (hasLegend())
        paintLegend(painter, area, metrics);
}

void AxisChart::paintGrid(QPainter& painter, const Axes& a, const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    painter.save();
    for (double tick : a.ticks) {
        const double y = a.y(tick);
        painter.setPen(QPen(ChartPalette::grid(), em * 0.05));
        painter.drawLine(QPointF(a.plot.left(), y), QPointF(a.plot.right(), y));
        painter.setPen(ChartPalette::text());
        // Each tick label sits in a box 8em wide that ends 0.4em left of the plot, right-aligned
        // and centred on its grid line.
        painter.drawText(QRectF(a.plot.left() - em * 8, y - em / 2, em * 8 - em * 0.4, em),
                         Qt::AlignRight | Qt::AlignVCenter, data().number(tick));
    }
    // The unit heads the tick labels.
    painter.setPen(ChartPalette::axis());
    painter.drawText(
        QRectF(a.plot.left() - em * 8, a.plot.top() - em * 1.55, em * 8 - em * 0.4, em),
        Qt::AlignRight | Qt::AlignVCenter, data().unit);
    painter.restore();
}

// Labels that would touch their neighbours are thinned out: every second,
// third… one is written, the first always. The outer ones stay inside the area.
void AxisChart::paintLabels(QPainter& painter, const Axes& a, const QRectF& area,
                            const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    double widest = 0;
    for (const ChartData::Category& category : data().categories)
        widest = std::max(widest, metrics.horizontalAdvance(category.label));
    // This is the step between written labels. With a widest label of 40, em 10 and slots 20 wide,
    // (40 + 5) / 20 rounds up to 3, so labels 0, 3 and 6 are drawn.
    const int every = std::max(1, int(std::ceil((widest + em * 0.5) / a.slotWidth)));
    painter.save();
    painter.setPen(ChartPalette::text());
    for (int i = 0; i < data().categories.size(); i += every) {
        const QString& label = data().categories.at(i).label;
        const double width = metrics.horizontalAdvance(label);
        // Clamped so labels centred on the outer slots do not run past the area's edges.
        const double left =
            std::clamp(a.slotCentre(i) - width / 2, area.left(), area.right() - width);
        painter.drawText(QRectF(left, a.plot.bottom() + em * 0.3, width + 1, em),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
    painter.restore();
}

void AxisChart::paintLegend(QPainter& painter, const QRectF& area,
                            const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    const double square = em * 0.75;
    double width = 0;
    for (const QString& name : data().series)
        width += square + em * 0.4 + metrics.horizontalAdvance(name) + em;
    // The legend is right-aligned on the area's first line and starts no further left than the
    // area.
    double x = std::max(area.left(), area.right() - width);
    painter.save();
    for (int series = 0; series < data().series.size(); ++series) {
        const QString& name = data().series.at(series);
        paintLegendKey(painter, QRectF(x, area.top() + (em - square) / 2, square, square), series,
                       em);
        x += square + em * 0.4;
        painter.setPen(ChartPalette::text());
        painter.drawText(QRectF(x, area.top(), metrics.horizontalAdvance(name) + 1, em),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        x += metrics.horizontalAdvance(name) + em;
    }
    painter.restore();
}

void AxisChart::paintLegendKey(QPainter& painter, const QRectF& square, int series,
                               double em) const {
    palette().swatch(painter, square, series, em);
}
