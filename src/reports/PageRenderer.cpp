#include "reports/PageRenderer.h"

#include "reports/ReportUnits.h"

#include <QPainter>

namespace {

// At least one device pixel wide, so hairlines show on screen as on paper.
QPen linePen(const TextStyle& style, double scale) {
    return QPen(style.color, qMax(style.penWidth(), 1.0 / scale), Qt::SolidLine, Qt::FlatCap);
}

void paintText(QPainter& painter, const PageItem& item, double scale) {
    const TextStyle& style = item.style;
    if (style.fill.isValid())
        painter.fillRect(item.rect, style.fill);
    if (!item.text.isEmpty()) {
        painter.setFont(style.font());
        painter.setPen(style.color);
        // A line wider than its box shows whole: a total of more digits than the
        // box was made for must not print as a smaller number.
        painter.drawText(item.rect.adjusted(TextStyle::PaddingX, TextStyle::PaddingY,
                                            -TextStyle::PaddingX, -TextStyle::PaddingY),
                         style.textFlags() | (style.wordWrap ? 0 : int(Qt::TextDontClip)),
                         item.text);
    }
    if (!style.frame)
        return;
    painter.setPen(linePen(style, scale));
    const QRectF& r = item.rect;
    if (style.frame & Qt::TopEdge)
        painter.drawLine(r.topLeft(), r.topRight());
    if (style.frame & Qt::BottomEdge)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (style.frame & Qt::LeftEdge)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (style.frame & Qt::RightEdge)
        painter.drawLine(r.topRight(), r.bottomRight());
}

void paintPicture(QPainter& painter, const PageItem& item) {
    if (item.image.isNull())
        return;
    const QSizeF size = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
    QPointF at = item.rect.topLeft();
    const Qt::Alignment a = item.style.alignment;
    if (a & Qt::AlignRight)
        at.rx() += item.rect.width() - size.width();
    else if (a & Qt::AlignHCenter)
        at.rx() += (item.rect.width() - size.width()) / 2;
    if (a & Qt::AlignBottom)
        at.ry() += item.rect.height() - size.height();
    else if (a & Qt::AlignVCenter)
        at.ry() += (item.rect.height() - size.height()) / 2;
    painter.drawImage(QRectF(at, size), item.image);
}

} // namespace

namespace PageRenderer {

void paint(QPainter& painter, const BuiltPage& page, double scale) {
    painter.save();
    painter.scale(scale, scale);
    // Rules and fills stay unsmoothed: they are upright, and smoothing would
    // blur them and leave seams between neighbouring boxes. Text is smoothed anyway.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            paintText(painter, item, scale);
            break;
        case PageItem::Kind::Picture:
            paintPicture(painter, item);
            break;
        case PageItem::Kind::Line:
            painter.setPen(linePen(item.style, scale));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        }
    }
    painter.restore();
}

QImage toImage(const BuiltReport& report, qsizetype page, double dotsPerInch) {
    const double scale = dotsPerInch / ReportUnits::PerInch;
    QImage image((report.page.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, report.pages.at(page), scale);
    return image;
}

} // namespace PageRenderer
