#include "reports/MemoView.h"

#include <QFontMetricsF>

PageItem MemoView::makeItem(const MemoText::Resolver& resolve) const {
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = rect();
    item.text = m_text.evaluate(resolve);
    item.style = m_style;
    if (m_stretch && !item.text.isEmpty()) {
        const double width = rect().width() - 2 * TextStyle::PaddingX;
        const QRectF bounds =
            QFontMetricsF(m_style.font())
                .boundingRect(QRectF(0, 0, width, 1e7),
                              m_style.textFlags() & ~Qt::AlignVertical_Mask, item.text);
        item.rect.setHeight(qMax(rect().height(), bounds.height() + 2 * TextStyle::PaddingY));
    }
    return item;
}
