/*
 * Shows a Chart in a widget and lets the keyboard and mouse move a current item through it.
 * setCurrentItem clamps the index, repaints, tells assistive tools and emits the change. The chart
 * is painted into chartRect, and hit tests, tooltips and item rectangles use that rectangle with
 * the widget's font and the widget as device, so they match the painting.
 */
#include "charts/ChartView.h"

#include "charts/Chart.h"
#include "charts/ChartViewAccessible.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

ChartView::ChartView(std::unique_ptr<Chart> chart, QWidget* parent)
    : QWidget(parent), m_chart(std::move(chart)) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    ChartViewAccessible::install();
    setAccessibleName(m_chart->title());
}

ChartView::~ChartView() = default;

void ChartView::setData(const ChartData& data) {
    m_chart->setData(data);
    // The current item survives new data, clamped to the new count, or becomes -1 when nothing is
    // drawn.
    m_current = m_chart->itemCount() > 0 ? std::clamp(m_current, 0, m_chart->itemCount() - 1) : -1;
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    tellCurrent();
}

void ChartView::setTitle(const QString& title) {
    m_chart->setTitle(title);
    setAccessibleName(title);
    update();
}

void ChartView::setCurrentItem(int item) {
    if (m_chart->itemCount() == 0)
        item = -1;
    else
        item = std::clamp(item, 0, m_chart->itemCount() - 1);
    // Clamping makes Left on the first item and Right on the last do nothing, since the index does
    // not change and nothing is emitted.
    if (item == m_current)
        return;
    m_current = item;
    update();
    tellCurrent();
    emit currentItemChanged(item);
}

void ChartView::tellCurrent() {
    // Screen readers hear of the current item only while this widget has the keyboard focus.
    if (!hasFocus() || m_current < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(m_current);
    QAccessible::updateAccessibility(&focus);
}

QRectF ChartView::chartRect() const {
    const double margin = fontMetrics().height() * 0.6;
    return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

QRectF ChartView::itemRect(int item) const {
    // The widget serves as the paint device for the font metrics, and itemShape takes a non-const
    // pointer.
    return m_chart->itemShape(item, chartRect(), font(), const_cast<ChartView*>(this))
        .boundingRect();
}

int ChartView::itemAt(const QPointF& point) const {
    return m_chart->itemAt(point, chartRect(), font(), const_cast<ChartView*>(this));
}

QSize ChartView::sizeHint() const {
    const int em = fontMetrics().height();
    return QSize(em * 30, em * 16);
}

QSize ChartView::minimumSizeHint() const {
    const int em = fontMetrics().height();
    return QSize(em * 12, em * 8);
}

bool ChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int item = itemAt(help->pos());
        if (item >= 0)
            QToolTip::showText(help->globalPos(), m_chart->itemText(item), this,
                               itemRect(item).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // The mark shows only while the keys are here.
    m_chart->setFocusedItem(hasFocus() ? m_current : -1);
    m_chart->paint(painter, chartRect());
    // With no item to mark (nothing to draw), the chart itself shows the focus.
    if (hasFocus() && m_current < 0) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    const int count = m_chart->itemCount();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        setCurrentItem(m_current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCurrentItem(m_current + 1);
        break;
    case Qt::Key_Home:
        setCurrentItem(0);
        break;
    case Qt::Key_End:
        setCurrentItem(count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_current >= 0)
            emit itemActivated(m_current);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    const int item = itemAt(event->position());
    if (item < 0)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    setCurrentItem(item);
    emit itemActivated(item);
}

void ChartView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Arriving with no current item picks the first, so the arrow keys have a place to start.
    if (m_current < 0 && m_chart->itemCount() > 0)
        m_current = 0;
    update();
    tellCurrent();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The widget is repainted so the mark goes away, since paintEvent draws it only with focus.
    update();
}
