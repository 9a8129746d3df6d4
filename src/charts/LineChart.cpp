/*
 * Paints a line chart on the axes of AxisChart. For each series it draws a polyline through the
 * slot centres of the categories at their values, then a marker on each point; the legend key is a
 * short stretch of the same line with a marker. The focus shape for a category is a rounded pill
 * around its points in every series. Sizes scale with em, the font's height.
 */
#include "charts/LineChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

QPointF LineChart::point(const Axes& axes, int category, int series) const {
    return QPointF(axes.slotCentre(category), axes.y(data().value(category, series)));
}

void LineChart::paintMarker(QPainter& painter, const QPointF& at, int series, double em) const {
    // The marker radius is 0.22 em: with a 20 px font, r is 4.4 px and a circle is 8.8 px across.
    const double r = em * 0.22;
    painter.setBrush(palette().colour(series));
    // A white rim parts a marker from its line and from markers it overlaps.
    painter.setPen(QPen(Qt::white, em * 0.06));
    // Circles in colour; in grey the shape tells the series.
    switch (palette().grey() ? series % 3 : 0) {
    // In grey, series 1, 4, 7 and so on get squares, series 2, 5, 8 triangles and the rest
    // circles; in colour every series has circles.
    case 1:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, r * 2, r * 2));
        break;
    case 2:
        // An upward triangle 2.2 r wide and 2 r tall, about the point.
        painter.drawPolygon(QPolygonF{at + QPointF(0, -r * 1.2), at + QPointF(r * 1.1, r * 0.8),
                                      at + QPointF(-r * 1.1, r * 0.8)});
        break;
    default:
        painter.drawEllipse(at, r, r);
    }
}

void LineChart::paintSeries(QPainter& painter, const Axes& axes, double em) const {
    painter.save();
    // With no series reported, series 0 is still drawn.
    const int count = std::max(1, data().seriesCount());
    for (int series = 0; series < count; ++series) {
        QPolygonF line;
        for (int category = 0; category < data().categories.size(); ++category)
            line << point(axes, category, series);
        // The line is 0.14 em wide with round caps and joins; the palette's line style gives each
        // series its dashes.
        painter.setPen(QPen(palette().colour(series), em * 0.14, palette().lineStyle(series),
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
        // Markers go down after their line so they sit on top of it.
        for (const QPointF& at : line)
            paintMarker(painter, at, series, em);
    }
    painter.restore();
}

void LineChart::paintLegendKey(QPainter& painter, const QRectF& square, int series,
                               double em) const {
    painter.save();
    // The same colour, width and style as the series' line, so key and line match.
    painter.setPen(QPen(palette().colour(series), em * 0.14, palette().lineStyle(series)));
    const double y = square.center().y();
    // Kept clear of the name that follows.
    painter.drawLine(QPointF(square.left() - em * 0.3, y), QPointF(square.right(), y));
    paintMarker(painter, square.center(), series, em);
    painter.restore();
}

// The points of a category, ringed together.
QPainterPath LineChart::shapeOf(int item, const QRectF& area, const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    const Axes a = axes(area, metrics);
    // Top starts at the plot's bottom and bottom at its top, so the first point replaces both; a
    // single point gives top equal to bottom.
    double top = a.plot.bottom();
    double bottom = a.plot.top();
    for (int series = 0; series < std::max(1, data().seriesCount()); ++series) {
        top = std::min(top, point(a, item, series).y());
        bottom = std::max(bottom, point(a, item, series).y());
    }
    const double x = a.slotCentre(item);
    QPainterPath path;
    // Padded 0.55 em beyond the highest and lowest points, 1.1 em wide, with corners of half that
    // width: one point gives a circle 1.1 em across.
    path.addRoundedRect(QRectF(x - em * 0.55, top - em * 0.55, em * 1.1, bottom - top + em * 1.1),
                        em * 0.55, em * 0.55);
    return path;
}
