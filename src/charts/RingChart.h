#pragma once

#include "charts/Chart.h"

#include <utility>

// A ring of the categories' shares of their sum (the first series), from
// twelve o'clock clockwise, the sum in its middle, and beside it a legend of
// each category with its value and share. A negative value has no share and
// draws nothing, but it is listed and read out.
class RingChart : public Chart {
public:
    QString itemText(int item) const override;

protected:
    void paintBody(QPainter& painter, const QRectF& area,
                   const QFontMetricsF& metrics) const override;
    QPainterPath shapeOf(int item, const QRectF& area, const QFontMetricsF& metrics) const override;

private:
    struct Layout {
        QRectF ring;   // the outer circle's square
        QRectF legend; // the rows beside it
        double rowHeight = 0;
    };
    Layout layout(const QRectF& area, const QFontMetricsF& metrics) const;
    double sum() const;
    // The item's share of the sum, 0 to 1.
    double share(int item) const;
    // Its segment: start and span in degrees, clockwise from twelve o'clock.
    std::pair<double, double> angles(int item) const;
    QPainterPath segment(const QRectF& ring, int item) const;
    QRectF legendRow(const Layout& layout, int item) const;
    QString shareText(int item) const;
};
