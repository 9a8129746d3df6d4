#include "lists/ListIndicatorHeader.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

ListIndicatorHeader::ListIndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    // Rows of one height keep a list of many thousands quick to scroll.
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    setFixedWidth(IndicatorWidth);
}

void ListIndicatorHeader::setCurrentRow(int row) {
    if (row == m_currentRow)
        return;
    const int old = m_currentRow;
    m_currentRow = row;
    for (int section : {old, row}) {
        if (section >= 0)
            updateSection(section);
    }
}

void ListIndicatorHeader::paintSection(QPainter* painter, const QRect& rect,
                                       int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text.clear();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    if (logicalIndex != m_currentRow)
        return;
    // A small solid triangle pointing at the row.
    const qreal h = std::min(rect.height(), rect.width()) * 0.45;
    const QPointF centre = QRectF(rect).center();
    QPainterPath triangle;
    triangle.moveTo(centre.x() - h * 0.35, centre.y() - h / 2);
    triangle.lineTo(centre.x() + h * 0.45, centre.y());
    triangle.lineTo(centre.x() - h * 0.35, centre.y() + h / 2);
    triangle.closeSubpath();
    painter->save();
    painter->setClipping(false);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    painter->drawPath(triangle);
    painter->restore();
}
