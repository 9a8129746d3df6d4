/*
 * Places a view's page item on its band: the subclass builds the item, then the band alignment
 * decides its horizontal position.
 */
#include "reports/ReportView.h"

ReportView::ReportView(const QString& name) : m_name(name) {}

ReportView::~ReportView() = default;

PageItem ReportView::toItem(double bandWidth, const MemoText::Resolver& resolve) const {
    PageItem item = makeItem(resolve);
    const Qt::Alignment h = m_bandAlignment & Qt::AlignHorizontal_Mask;
    // For a band 5000 wide and an item 1000 wide, a centred item's left edge is 2000.
    if (h & Qt::AlignLeft)
        item.rect.moveLeft(0);
    else if (h & Qt::AlignRight)
        item.rect.moveRight(bandWidth);
    else if (h & Qt::AlignHCenter)
        item.rect.moveLeft((bandWidth - item.rect.width()) / 2);
    return item;
}
