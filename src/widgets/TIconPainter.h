#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

// Draws icon shapes on a 32 x 32 canvas scaled to the pixmap, with a top-to-bottom
// gradient and an outline that stays at least one pixel wide at small sizes.
class TIconPainter {
public:
    TIconPainter(QPainter& painter, int size);

    // An icon drawn by the recipe at each of the sizes toolbars and menus use,
    // each when it is first shown.
    static QIcon Paint(const std::function<void(TIconPainter&)>& recipe);
    // The recipe drawn once at one size, on a transparent background.
    static QPixmap Picture(const std::function<void(TIconPainter&)>& recipe, int size);

    QPainter& Painter() { return m_painter; }

    // Fills with a gradient from light (top) to dark (bottom), outlined in a darker shade.
    void Shape(const QPainterPath& path, const QColor& light, const QColor& dark);
    void Line(QPointF from, QPointF to, const QColor& color, qreal width);
    void Polyline(const QList<QPointF>& points, const QColor& color, qreal width);

    static QPainterPath RoundRect(qreal x, qreal y, qreal w, qreal h, qreal radius);
    static QPainterPath Ellipse(QPointF centre, qreal rx, qreal ry);

private:
    // A pen width in canvas units, never thinner than one device pixel.
    qreal Width(qreal units) const;

    QPainter& m_painter;
    qreal m_scale;
};
