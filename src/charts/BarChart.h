#pragma once

#include "charts/AxisChart.h"

// Bars growing from zero, one group per category: the series side by side
// (this period beside the last), or stacked into one bar (billable under
// non-billable), negative parts below the zero line.
class BarChart : public AxisChart {
public:
    enum class Layout { SideBySide, Stacked };
    explicit BarChart(Layout layout = Layout::SideBySide) : m_layout(layout) {}

protected:
    std::pair<double, double> range() const override;
    void paintSeries(QPainter& painter, const Axes& axes, double em) const override;
    QPainterPath shapeOf(int item, const QRectF& area, const QFontMetricsF& metrics) const override;
    bool stacksValues() const override { return m_layout == Layout::Stacked; }

private:
    // The part of one series in a category's bar; empty for a zero value.
    QRectF part(const Axes& axes, int category, int series, double em) const;
    double barWidth(const Axes& axes, double em) const;

    Layout m_layout;
};
