#include "reports/MemoView.h"

#include <QFontMetricsF>
#include <QLocale>

namespace {

// The value as a number with the decimals and the locale's grouping, so money
// columns line up; as it came when it is no number.
QString withDecimals(const QString& value, int decimals) {
    QLocale locale;
    bool ok = false;
    double number = locale.toDouble(value, &ok);
    if (!ok)
        number = value.toDouble(&ok);
    if (!ok)
        return value;
    return locale.toString(number, 'f', decimals);
}

} // namespace

PageItem MemoView::makeItem(const MemoText::Resolver& resolve) const {
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = rect();
    item.text =
        m_decimals < 0 ? m_text.evaluate(resolve) : m_text.evaluate([&](const QString& name) {
            return withDecimals(resolve(name), m_decimals);
        });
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
