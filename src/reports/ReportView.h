#pragma once

#include "reports/MemoText.h"
#include "reports/PageItem.h"

#include <QRectF>
#include <QString>

// A named thing on a band: memo, picture or line. Its rect is in report units
// from the band's top-left corner.
class ReportView {
public:
    explicit ReportView(const QString& name);
    virtual ~ReportView();
    ReportView(const ReportView&) = delete;
    ReportView& operator=(const ReportView&) = delete;

    QString name() const { return m_name; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF& rect) { m_rect = rect; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Qt::AlignLeft, AlignRight or AlignHCenter moves the view to that side of
    // its band when printed; no alignment keeps it where it was laid out.
    Qt::Alignment bandAlignment() const { return m_bandAlignment; }
    void setBandAlignment(Qt::Alignment alignment) { m_bandAlignment = alignment; }

    // True when the view's height follows its text, so its band's height is
    // known only once the text is.
    virtual bool stretches() const { return false; }

    // The view as a page item, placed on a band of the given width; references
    // in its text are resolved through resolve, in order.
    PageItem toItem(double bandWidth, const MemoText::Resolver& resolve) const;

protected:
    virtual PageItem makeItem(const MemoText::Resolver& resolve) const = 0;

private:
    QString m_name;
    QRectF m_rect;
    bool m_visible = true;
    Qt::Alignment m_bandAlignment;
};
