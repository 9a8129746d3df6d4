#pragma once

#include "charts/AxisChart.h"

// One line per series through the categories' values, each point marked; in
// grey each line has its own dashes and its points their own shape.
class LineChart : public AxisChart {
protected:
    void paintSeries(QPainter& painter, const Axes& axes, double em) const override;
    void paintLegendKey(QPainter& painter, const QRectF& square, int series,
                        double em) const override;
    QPainterPath shapeOf(int item, const QRectF& area, const QFontMetricsF& metrics) const override;

private:
    QPointF point(const Axes& axes, int category, int series) const;
    void paintMarker(QPainter& painter, const QPointF& at, int series, double em) const;
};
