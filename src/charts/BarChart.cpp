/*
 * Draws the bars of an axis chart. part() computes each series' rectangle within a category,
 * either split side by side inside one bar width or stacked from zero by sign. paintSeries and
 * shapeOf both go through part(), so the painted bars and the focus and hit shapes agree.
 */
#include "charts/BarChart.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

std::pair<double, double> BarChart::range() const {
    if (m_layout != Layout::Stacked)
        return AxisChart::range();
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < data().categories.size(); ++i) {
        // Stacked bars reach down to each category's sum of negatives and up to its sum of
        // positives, which can exceed any single value.
        low = std::min(low, data().negativeSum(i));
        high = std::max(high, data().positiveSum(i));
    }
    return {low, high};
}

// Bars take most of their room, but a few bars on a wide chart stay bars, not walls.
double BarChart::barWidth(const Axes& axes, double em) const {
    const int inGroup = m_layout == Layout::Stacked ? 1 : std::max(1, data().seriesCount());
    // A bar takes two-thirds of its slot, but at most 2.2em per bar in the group. With a slot of
    // 100, em 10 and two series, that gives min(66, 44) = 44.
    return std::min(axes.slotWidth * 0.66, em * 2.2 * inGroup);
}

QRectF BarChart::part(const Axes& axes, int category, int series, double em) const {
    const double value = data().value(category, series);
    const double width = barWidth(axes, em);
    const double left = axes.slotCentre(category) - width / 2;
    if (m_layout == Layout::Stacked) {
        // Positive parts stack up from zero, negative ones down, in series order.
        double from = 0.0;
        for (int earlier = 0; earlier < series; ++earlier) {
            const double v = data().value(category, earlier);
            // Only earlier parts of the same sign lie below this one. For values 3, -1, 2, the
            // third part runs from 3 up to 5.
            if ((v > 0) == (value > 0))
                from += v;
        }
        return QRectF(QPointF(left, axes.y(from + value)), QPointF(left + width, axes.y(from)))
            .normalized();
    }
    const double each = width / std::max(1, data().seriesCount());
    // Each series gets an equal share, trimmed by 6% on both sides when there are several. A width
    // of 44 over two series gives shares of 22 and a gap of 1.32.
    const double gap = data().seriesCount() > 1 ? each * 0.06 : 0.0;
    return QRectF(QPointF(left + each * series + gap, axes.y(value)),
                  QPointF(left + each * (series + 1) - gap, axes.y(0.0)))
        .normalized();
}

void BarChart::paintSeries(QPainter& painter, const Axes& axes, double em) const {
    painter.save();
    for (int category = 0; category < data().categories.size(); ++category) {
        for (int series = 0; series < std::max(1, data().seriesCount()); ++series) {
            const QRectF rect = part(axes, category, series, em);
            // A zero value gives a flat rectangle, which is skipped.
            if (rect.height() <= 0)
                continue;
            QPainterPath path;
            path.addRect(rect);
            palette().fill(painter, path, series, em);
        }
        // A light seam between stacked parts keeps two similar fills apart.
        if (m_layout == Layout::Stacked) {
            painter.setPen(QPen(Qt::white, em * 0.08));
            for (int series = 1; series < data().seriesCount(); ++series) {
                const QRectF rect = part(axes, category, series, em);
                // The seam is drawn on the lower edge of each positive part after the first, where
                // it rests on the part below.
                if (rect.height() > 0 && data().value(category, series) > 0)
                    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
        }
    }
    painter.restore();
}

QPainterPath BarChart::shapeOf(int item, const QRectF& area, const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    const Axes a = axes(area, metrics);
    QRectF whole = part(a, item, 0, em);
    for (int series = 1; series < data().seriesCount(); ++series)
        whole = whole.united(part(a, item, series, em));
    QPainterPath path;
    // The union of all parts, padded by a quarter em and rounded, is the shape the focus mark
    // outlines and itemAt tests.
    path.addRoundedRect(whole.adjusted(-em * 0.25, -em * 0.25, em * 0.25, em * 0.25), em * 0.2,
                        em * 0.2);
    return path;
}
