/*
 * Maps a series number to its fill and line look, cycling through fixed tables by the number
 * modulo their size. In grey mode, fill() paints the series' grey and then lays its hatching over
 * it. swatch() builds the legend square from the same fill, so legend and bars match.
 */
#include "charts/ChartPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

// Blue and orange first: the pair every kind of colour vision tells apart.
constexpr std::array<QRgb, 8> Colours{0x0072B2, 0xE69F00, 0x009E73, 0xD55E00,
                                      0x56B4E9, 0xCC79A7, 0xF0E442, 0x999999};

enum class Hatch { None, Rising, Falling, Cross };

struct GreyLook {
    int grey;
    Hatch hatch;
};

// Neighbours differ in lightness by far, and in hatching past the first two.
constexpr std::array<GreyLook, 8> Greys{{{70, Hatch::None},
                                         {200, Hatch::None},
                                         {135, Hatch::Rising},
                                         {230, Hatch::Cross},
                                         {100, Hatch::Falling},
                                         {175, Hatch::Rising},
                                         {45, Hatch::Cross},
                                         {215, Hatch::Falling}}};

const GreyLook& greyOf(int series) {
    // Series beyond the table repeat its looks: series 9 looks like series 1.
    return Greys[std::size_t(series) % Greys.size()];
}

// Lines drawn over the shape, clipped to it, a fixed distance apart whatever
// the device: a printer's dots and a screen's pixels get the same hatching.
void hatch(QPainter& painter, const QPainterPath& shape, Hatch kind, double em) {
    if (kind == Hatch::None)
        return;
    const QRectF box = shape.boundingRect();
    const double gap = em * 0.45;
    painter.save();
    // The clip is intersected with any clip already set and undone by restore. So the hatching
    // stays inside the shape and the caller's clip comes back unchanged.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(QPen(QColor(20, 20, 20), em * 0.07));
    // The lines run at 45 degrees from offsets -reach to +reach, each reach long, so together they
    // cover the box whatever its proportions.
    const double reach = box.width() + box.height();
    const auto lines = [&](double direction) {
        for (double offset = -reach; offset <= reach; offset += gap) {
            // Rising lines start on the bottom edge and go up to the right. Falling lines start on
            // the top edge and go down to the right.
            const QPointF from(box.left() + offset, direction > 0 ? box.bottom() : box.top());
            painter.drawLine(from, from + QPointF(reach, direction > 0 ? -reach : reach));
        }
    };
    if (kind == Hatch::Rising || kind == Hatch::Cross)
        lines(1);
    if (kind == Hatch::Falling || kind == Hatch::Cross)
        lines(-1);
    painter.restore();
}

} // namespace

QColor ChartPalette::colour(int series) const {
    if (m_grey) {
        const int g = greyOf(series).grey;
        return QColor(g, g, g);
    }
    return QColor(Colours[std::size_t(series) % Colours.size()]);
}

Qt::PenStyle ChartPalette::lineStyle(int series) const {
    if (!m_grey)
        return Qt::SolidLine;
    constexpr std::array<Qt::PenStyle, 4> styles{Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                 Qt::DashDotLine};
    return styles[std::size_t(series) % styles.size()];
}

void ChartPalette::fill(QPainter& painter, const QPainterPath& shape, int series, double em) const {
    // The hatching is drawn over the grey, so it must follow the fill.
    painter.fillPath(shape, colour(series));
    if (m_grey)
        hatch(painter, shape, greyOf(series).hatch, em);
}

void ChartPalette::swatch(QPainter& painter, const QRectF& square, int series, double em) const {
    QPainterPath path;
    path.addRect(square);
    fill(painter, path, series, em);
    painter.save();
    // The outline keeps a pale swatch visible against the background.
    painter.setPen(QPen(axis(), em * 0.05));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square);
    painter.restore();
}

QColor ChartPalette::text() {
    return QColor(40, 40, 40);
}

QColor ChartPalette::axis() {
    return QColor(90, 90, 90);
}

QColor ChartPalette::grid() {
    return QColor(222, 222, 222);
}
