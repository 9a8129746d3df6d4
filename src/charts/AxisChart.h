#pragma once

#include "charts/Chart.h"

#include <QList>

#include <utility>

// A chart over a value axis with round ticks and grid lines, the categories
// side by side along the bottom, and a legend of the series when there are
// several: what bars and lines share.
class AxisChart : public Chart {
protected:
    struct Axes {
        QRectF plot;         // inside the axis lines
        QList<double> ticks; // lowest first
        double y(double value) const;
        double slotWidth = 0; // the room of one category
        double slotCentre(int category) const;
    };

    Axes axes(const QRectF& area, const QFontMetricsF& metrics) const;
    // The lowest and highest value the axis must reach, zero among them.
    virtual std::pair<double, double> range() const;

    void paintBody(QPainter& painter, const QRectF& area, const QFontMetricsF& metrics) const final;
    // The bars or lines, over the grid and under the axis line.
    virtual void paintSeries(QPainter& painter, const Axes& axes, double em) const = 0;
    virtual void paintLegendKey(QPainter& painter, const QRectF& square, int series,
                                double em) const;

private:
    void paintGrid(QPainter& painter, const Axes& axes, const QFontMetricsF& metrics) const;
    void paintLabels(QPainter& painter, const Axes& axes, const QRectF& area,
                     const QFontMetricsF& metrics) const;
    void paintLegend(QPainter& painter, const QRectF& area, const QFontMetricsF& metrics) const;
    bool hasLegend() const { return data().seriesCount() > 1; }
};
