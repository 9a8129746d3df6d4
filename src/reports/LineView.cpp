#include "reports/LineView.h"

PageItem LineView::makeItem(const MemoText::Resolver&) const {
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.rect = rect();
    item.style.frameWidth = m_width;
    item.style.color = m_color;
    return item;
}
