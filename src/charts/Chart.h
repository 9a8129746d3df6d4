#pragma once

#include "charts/ChartData.h"
#include "charts/ChartPalette.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QRectF>

class QFont;
class QFontMetricsF;
class QPaintDevice;
class QPainter;

// A chart drawn with QPainter alone, so the same code paints a window, a
// printer's page, a PDF and an image. Its items (a bar, a segment, a point)
// are numbered in the order of the data's categories; one may be marked as
// having the keyboard's focus. Sizes follow the painter's font, so a chart
// reads the same on a screen and on paper.
class Chart {
    Q_DECLARE_TR_FUNCTIONS(Chart)

public:
    virtual ~Chart() = default;

    void setData(const ChartData& data) { m_data = data; }
    const ChartData& data() const { return m_data; }
    // Drawn above the chart when set, and the name it is read out by.
    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }
    // Grey with hatching, for print.
    void setGreyScale(bool grey) { m_palette = ChartPalette(grey); }
    bool greyScale() const { return m_palette.grey(); }
    // The item marked as focused; -1 for none.
    void setFocusedItem(int item) { m_focused = item; }
    int focusedItem() const { return m_focused; }

    void paint(QPainter& painter, const QRectF& rect) const;

    // The items there are: none while there is nothing to draw.
    int itemCount() const;
    // Where an item lies when the chart is painted into `rect` with `font`
    // on `device`.
    QPainterPath itemShape(int item, const QRectF& rect, const QFont& font,
                           QPaintDevice* device) const;
    // The item under `point`; -1 for none.
    int itemAt(const QPointF& point, const QRectF& rect, const QFont& font,
               QPaintDevice* device) const;
    // What an item says, for a tooltip and a screen reader: "Mon 14 Dec: 6.5 h,
    // Billable 5 h, Non-billable 1.5 h".
    virtual QString itemText(int item) const;

    static QString noDataText();

protected:
    // The chart's own part, below the title, in `area`; its sizes follow `metrics`.
    virtual void paintBody(QPainter& painter, const QRectF& area,
                           const QFontMetricsF& metrics) const = 0;
    virtual QPainterPath shapeOf(int item, const QRectF& area,
                                 const QFontMetricsF& metrics) const = 0;
    // Whether a category's values are parts of one whole (stacked bars).
    virtual bool stacksValues() const { return false; }

    const ChartPalette& palette() const { return m_palette; }

private:
    QRectF bodyOf(const QRectF& rect, const QFontMetricsF& metrics) const;
    void paintFocus(QPainter& painter, const QPainterPath& shape, double em) const;

    ChartData m_data;
    QString m_title;
    ChartPalette m_palette{false};
    int m_focused = -1;
};
