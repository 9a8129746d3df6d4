/*
 * Draws icons from recipes that work in a 32-unit square: the constructor scales the painter so
 * those units fill the requested size. The helpers set the pen and brush before each drawing.
 * Paint hands the recipe to RecipeIconEngine to draw later, while Picture runs it once on a
 * transparent pixmap.
 */
#include "widgets/TIconPainter.h"

#include "widgets/RecipeIconEngine.h"

#include <QLinearGradient>

#include <algorithm>

// Example: size 16 gives a scale of 0.5, so canvas point (32, 32) lands at pixel (16, 16).
TIconPainter::TIconPainter(QPainter& painter, int size) : m_painter(painter), m_scale(size / 32.0) {
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.scale(m_scale, m_scale);
}

QIcon TIconPainter::Paint(const std::function<void(TIconPainter&)>& recipe) {
    return QIcon(new RecipeIconEngine(recipe));
}

QPixmap TIconPainter::Picture(const std::function<void(TIconPainter&)>& recipe, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    TIconPainter canvas(painter, size);
    recipe(canvas);
    // Painting is ended before the pixmap is returned.
    painter.end();
    return pixmap;
}

qreal TIconPainter::Width(qreal units) const {
    // At size 16 the scale is 0.5, so any width below 2 units becomes 2, one device pixel. At size
    // 64, a width of 0.8 stays 0.8 because the floor is 0.5.
    return std::max(units, 1.0 / m_scale);
}

void TIconPainter::Shape(const QPainterPath& path, const QColor& light, const QColor& dark) {
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    m_painter.setBrush(gradient);
    m_painter.setPen(
        QPen(dark.darker(160), Width(1.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(path);
}

void TIconPainter::Line(QPointF from, QPointF to, const QColor& color, qreal width) {
    Polyline({from, to}, color, width);
}

void TIconPainter::Polyline(const QList<QPointF>& points, const QColor& color, qreal width) {
    m_painter.setPen(QPen(color, Width(width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(points.constData(), int(points.size()));
}

QPainterPath TIconPainter::RoundRect(qreal x, qreal y, qreal w, qreal h, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

QPainterPath TIconPainter::Ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}
