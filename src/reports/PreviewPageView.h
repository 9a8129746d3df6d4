#pragma once

#include "reports/BuiltReport.h"

#include <QWidget>

// The built pages one below the other on a grey desk, as sheets of paper at
// the chosen zoom; a found text is marked on its page.
class PreviewPageView : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPageView(QWidget* parent = nullptr);

    void setReport(const BuiltReport* report);
    void setZoom(double pixelsPerUnit);
    double zoom() const { return m_zoom; }

    QRect pageRect(qsizetype page) const;
    qsizetype pageAt(int y) const;
    void setMark(qsizetype page, const QRectF& rect);

    static constexpr int Gap = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pageSize() const;

    const BuiltReport* m_report = nullptr;
    double m_zoom = 0.1;
    qsizetype m_markPage = -1;
    QRectF m_mark;
};
