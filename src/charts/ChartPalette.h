#pragma once

#include <QColor>

class QPainter;
class QPainterPath;
class QRectF;

// How a series looks. In colour, the Okabe–Ito colours, which people with
// any common colour blindness still tell apart; in grey, for print, each
// series has its own lightness and, past the first, its own hatching, so that
// two neighbours differ even where a printer's greys run together.
class ChartPalette {
public:
    explicit ChartPalette(bool grey) : m_grey(grey) {}

    bool grey() const { return m_grey; }
    QColor colour(int series) const;
    // A line's dashes: solid in colour; each series its own in grey.
    Qt::PenStyle lineStyle(int series) const;
    // Fills `shape` as the series does; `em` sets the hatching's spacing.
    void fill(QPainter& painter, const QPainterPath& shape, int series, double em) const;
    // The small square of the legend, filled and outlined.
    void swatch(QPainter& painter, const QRectF& square, int series, double em) const;

    // Text, axes and grid lines.
    static QColor text();
    static QColor axis();
    static QColor grid();

private:
    bool m_grey;
};
