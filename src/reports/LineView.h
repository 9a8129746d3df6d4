#pragma once

#include "reports/ReportView.h"

#include <QColor>

// A straight line from its rect's top-left to its bottom-right corner.
class LineView : public ReportView {
public:
    using ReportView::ReportView;

    double width() const { return m_width; }
    void setWidth(double points) { m_width = points; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

protected:
    PageItem makeItem(const MemoText::Resolver& resolve) const override;

private:
    double m_width = 1.0; // points
    QColor m_color = Qt::black;
};
