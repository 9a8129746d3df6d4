/*
 * Draws a ring chart from the first series only. sum adds the values, counting a negative as zero;
 * share is an item's part of that sum, and angles lays the segments end to end from twelve
 * o'clock. layout puts the ring in a square at the left and the legend rows to its right;
 * paintBody fills the segments, draws seams, writes the sum in the middle and fills in the legend,
 * and shapeOf joins an item's segment and legend row for the focus mark. Every figure is worked
 * out again from the data at each call.
 */
#include "charts/RingChart.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// For a ring 200 px across the hole is 116 px across, leaving a band 42 px wide.
constexpr double Hole = 0.58; // the inner radius, as a part of the outer
}

double RingChart::sum() const {
    double total = 0.0;
    for (int i = 0; i < data().categories.size(); ++i)
        total += std::max(0.0, data().value(i, 0));
    return total;
}

double RingChart::share(int item) const {
    const double total = sum();
    // With a sum of zero, as when there are no items or only zeros and negatives, each share is 0,
    // so nothing is drawn and every share reads 0%.
    return total > 0 ? std::max(0.0, data().value(item, 0)) / total : 0.0;
}

std::pair<double, double> RingChart::angles(int item) const {
    double start = 0.0;
    // The start is the sum of the earlier spans: values 3 and 1 give shares 0.75 and 0.25, so item
    // 1 starts at 270 degrees and spans 90.
    for (int earlier = 0; earlier < item; ++earlier)
        start += share(earlier) * 360.0;
    return {start, share(item) * 360.0};
}

QString RingChart::shareText(int item) const {
    // Each share is rounded to a whole percent on its own, so three equal items each read 33%; the
    // locale's percent sign follows the number.
    return QLocale().toString(std::round(share(item) * 100.0), 'f', 0) + QLocale().percent();
}

QString RingChart::itemText(int item) const {
    return tr("%1: %2, %3")
        .arg(data().spokenLabel(item), data().valueText(data().value(item, 0)), shareText(item));
}

RingChart::Layout RingChart::layout(const QRectF& area, const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    Layout result;
    double labels = 0;
    // The widest row's text, taken as name, value and share put together without gaps.
    for (int i = 0; i < data().categories.size(); ++i)
        labels =
            std::max(labels, metrics.horizontalAdvance(data().categories.at(i).label) +
                                 metrics.horizontalAdvance(data().valueText(data().value(i, 0))) +
                                 metrics.horizontalAdvance(shareText(i)));
    // The legend takes at most 55% of the width; the 4 em added holds the swatch and the gaps.
    const double legendWidth = std::min(area.width() * 0.55, labels + em * 4);
    // The ring's side is the height or the width left beside the legend and a gap of one em,
    // whichever is less, never below zero: area 400 by 200 with a 150 px legend and a 20 px em
    // gives min(200, 230) = 200.
    const double side = std::max(0.0, std::min(area.height(), area.width() - legendWidth - em));
    result.ring = QRectF(area.left(), area.top() + (area.height() - side) / 2, side, side);
    result.rowHeight = em * 1.35;
    const double rows = result.rowHeight * data().categories.size();
    // Rows that would be taller than the area are cut to its height; paintBody then leaves off the
    // rows that no longer fit.
    const double legendHeight = std::min(area.height(), rows);
    // Values stay near their names on a wide page.
    result.legend =
        QRectF(result.ring.right() + em, area.top() + (area.height() - legendHeight) / 2,
               std::min(area.right() - result.ring.right() - em, labels + em * 4), legendHeight);
    return result;
}

// Qt's angles run anticlockwise from three o'clock, in degrees.
QPainterPath RingChart::segment(const QRectF& ring, int item) const {
    const auto [start, span] = angles(item);
    QPainterPath path;
    // A zero or negative value has no span and gives an empty path.
    if (span <= 0)
        return path;
    const double inset = ring.width() * (1 - Hole) / 2;
    const QRectF inner = ring.adjusted(inset, inset, -inset, -inset);
    // 90 - start turns a clockwise angle from twelve o'clock into Qt's: start 0 is 90. The outer
    // arc runs clockwise with a negative span, and the inner arc comes back the other way to close
    // the band.
    path.arcMoveTo(ring, 90 - start);
    path.arcTo(ring, 90 - start, -span);
    path.arcTo(inner, 90 - start - span, span);
    path.closeSubpath();
    return path;
}

QRectF RingChart::legendRow(const Layout& l, int item) const {
    return QRectF(l.legend.left(), l.legend.top() + l.rowHeight * item, l.legend.width(),
                  l.rowHeight);
}

void RingChart::paintBody(QPainter& painter, const QRectF& area,
                          const QFontMetricsF& metrics) const {
    const double em = metrics.height();
    const Layout l = layout(area, metrics);
    painter.save();
    const int count = int(data().categories.size());
    for (int item = 0; item < count; ++item)
        palette().fill(painter, segment(l.ring, item), item, em);
    // Light seams between the segments.
    painter.setPen(QPen(Qt::white, em * 0.08));
    painter.setBrush(Qt::NoBrush);
    for (int item = 0; item < count; ++item)
        painter.drawPath(segment(l.ring, item));

    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ChartPalette::text());
    // The middle shows the sum of the non-negative values, not of every value.
    painter.drawText(l.ring, Qt::AlignCenter, data().valueText(sum()));
    painter.restore();

    painter.save();
    const double square = em * 0.75;
    for (int item = 0; item < count; ++item) {
        const QRectF row = legendRow(l, item);
        // The 0.5 px allows for rounding in the row heights.
        if (row.bottom() > l.legend.bottom() + 0.5)
            break;
        palette().swatch(painter, QRectF(row.left(), row.center().y() - square / 2, square, square),
                         item, em);
        const QRectF text = row.adjusted(square + em * 0.5, 0, 0, 0);
        painter.setPen(ChartPalette::text());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(data().categories.at(item).label, Qt::ElideRight,
                                            text.width() * 0.55));
        painter.setPen(ChartPalette::axis());
        painter.drawText(
            text, Qt::AlignRight | Qt::AlignVCenter,
            tr("%1  %2").arg(data().valueText(data().value(item, 0)), shareText(item)));
    }
    painter.restore();
}

// A segment and its legend row together: a zero has no segment, but its row
// still shows where the focus is.
QPainterPath RingChart::shapeOf(int item, const QRectF& area, const QFontMetricsF& metrics) const {
    const Layout l = layout(area, metrics);
    QPainterPath path = segment(l.ring, item);
    QPainterPath row;
    row.addRoundedRect(legendRow(l, item), metrics.height() * 0.2, metrics.height() * 0.2);
    return path.united(row);
}
