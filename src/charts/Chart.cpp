/*
 * Paints a chart's title and body and answers questions about its items. Every geometry query
 * recomputes the body through bodyOf, with metrics from the given font and device. So the shapes
 * match what paint drew in the same rectangle. Subclasses supply paintBody and shapeOf.
 */
#include "charts/Chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

void Chart::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font(), painter.device());
    if (!m_title.isEmpty()) {
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        painter.setPen(ChartPalette::text());
        // The title takes the first line of text, and bodyOf leaves 1.5 lines for it.
        painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
        painter.restore();
    }
    const QRectF body = bodyOf(rect, metrics);
    // All-zero data also counts as no items, so such a chart shows the no-data text instead of an
    // empty axis.
    if (itemCount() == 0) {
        painter.setPen(ChartPalette::axis());
        painter.drawText(body, Qt::AlignCenter, noDataText());
    } else {
        paintBody(painter, body, metrics);
        // The mark is drawn last so it lies over the body. A focus index outside the items is
        // ignored.
        if (m_focused >= 0 && m_focused < itemCount())
            paintFocus(painter, shapeOf(m_focused, body, metrics), metrics.height());
    }
    painter.restore();
}

QRectF Chart::bodyOf(const QRectF& rect, const QFontMetricsF& metrics) const {
    return m_title.isEmpty() ? rect : rect.adjusted(0, metrics.height() * 1.5, 0, 0);
}

// Drawn twice, light under dark, so the mark shows on any fill.
void Chart::paintFocus(QPainter& painter, const QPainterPath& shape, double em) const {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, em * 0.32, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shape);
    painter.setPen(QPen(QColor(0, 0, 0), em * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shape);
    painter.restore();
}

int Chart::itemCount() const {
    return m_data.isEmpty() ? 0 : int(m_data.categories.size());
}

QPainterPath Chart::itemShape(int item, const QRectF& rect, const QFont& font,
                              QPaintDevice* device) const {
    if (item < 0 || item >= itemCount())
        return QPainterPath();
    const QFontMetricsF metrics(font, device);
    return shapeOf(item, bodyOf(rect, metrics), metrics);
}

int Chart::itemAt(const QPointF& point, const QRectF& rect, const QFont& font,
                  QPaintDevice* device) const {
    for (int item = 0; item < itemCount(); ++item) {
        // Where padded shapes overlap, the first item in order whose shape holds the point wins.
        if (itemShape(item, rect, font, device).contains(point))
            return item;
    }
    return -1;
}

QString Chart::itemText(int item) const {
    const QString label = m_data.spokenLabel(item);
    const int count = m_data.seriesCount();
    // With one series or none, only the first value is written, without a series name.
    if (count <= 1)
        return tr("%1: %2").arg(label, m_data.valueText(m_data.value(item, 0)));
    QStringList parts;
    // Stacked values are parts of one whole, so their total comes before the parts.
    if (stacksValues())
        parts << m_data.valueText(m_data.total(item));
    for (int series = 0; series < count; ++series)
        parts << tr("%1 %2").arg(m_data.series.value(series),
                                 m_data.valueText(m_data.value(item, series)));
    return tr("%1: %2").arg(label, parts.join(tr(", ")));
}

QString Chart::noDataText() {
    return tr("No data");
}
