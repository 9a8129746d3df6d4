/*
 * Draws a built report's pages as white sheets stacked top to bottom at the zoom, in pixels per
 * report unit, with Gap pixels around each sheet. The widget's fixed size follows the page count
 * and zoom. paintEvent draws only the pages that meet the exposed area, plus a highlighted
 * rectangle on the marked page; a new report clears the mark.
 */
#include "reports/PreviewPageView.h"

#include "reports/PageRenderer.h"

#include <QPaintEvent>
#include <QPainter>

PreviewPageView::PreviewPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPageView::setReport(const BuiltReport* report) {
    m_report = report;
    m_markPage = -1;
    setZoom(m_zoom);
}

void PreviewPageView::setZoom(double pixelsPerUnit) {
    m_zoom = pixelsPerUnit;
    const qsizetype pages = m_report ? m_report->pages.size() : 0;
    const QSize page = pageSize();
    // Width is one page plus a Gap on each side, and height is one Gap above each page plus one
    // below the last; for example, 3 pages of 1100 px give 3·1116+16 = 3364.
    setFixedSize(page.width() + 2 * Gap, int(pages) * (page.height() + Gap) + Gap);
    update();
}

QSize PreviewPageView::pageSize() const {
    if (!m_report)
        return QSize();
    return (m_report->page.size() * m_zoom).toSize();
}

QRect PreviewPageView::pageRect(qsizetype page) const {
    const QSize size = pageSize();
    return QRect(QPoint(Gap, Gap + int(page) * (size.height() + Gap)), size);
}

qsizetype PreviewPageView::pageAt(int y) const {
    if (!m_report || m_report->pages.isEmpty())
        return -1;
    const int pitch = pageSize().height() + Gap;
    // Divides by the pitch and clamps to the last page, so a y below all pages gives the last page
    // and a zero pitch gives page 0.
    return qBound(qsizetype(0), qsizetype(pitch > 0 ? y / pitch : 0), m_report->pages.size() - 1);
}

void PreviewPageView::setMark(qsizetype page, const QRectF& rect) {
    m_markPage = page;
    m_mark = rect;
    update();
}

void PreviewPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x86, 0x8c));
    if (!m_report)
        return;
    // Starts at the page under the top of the exposed area and stops at the first page that begins
    // below its bottom.
    for (qsizetype i = pageAt(event->rect().top()); i >= 0 && i < m_report->pages.size(); ++i) {
        const QRect paper = pageRect(i);
        if (paper.top() > event->rect().bottom())
            break;
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 70));
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        PageRenderer::paint(painter, m_report->pages.at(i), m_zoom);
        if (i == m_markPage) {
            // The mark is in report units on its page, so it is scaled by the zoom like the page
            // content.
            const QRectF mark(m_mark.topLeft() * m_zoom, m_mark.size() * m_zoom);
            painter.fillRect(mark, QColor(255, 200, 0, 90));
            painter.setPen(QPen(QColor(230, 140, 0), 1.5));
            painter.drawRect(mark);
        }
        painter.restore();
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.drawRect(paper.adjusted(0, 0, -1, -1));
    }
}
