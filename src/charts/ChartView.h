#pragma once

#include <QWidget>

#include <memory>

class Chart;
struct ChartData;

// A chart in a window. The keyboard reaches it with Tab; the arrow keys, Home
// and End move the focus from bar to bar (or segment, or point), marked on the
// chart, and Enter or Space or a click opens the one focused. A screen reader
// hears each as it gets the focus: the chart is named by its title, and each
// item reads its value ("Mon 14 Dec: 6.5 h, Billable 5 h, Non-billable 1.5 h").
// Hovering shows the same text as a tooltip.
class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(std::unique_ptr<Chart> chart, QWidget* parent = nullptr);
    ~ChartView() override;

    const Chart& chart() const { return *m_chart; }
    void setData(const ChartData& data);
    void setTitle(const QString& title);

    // The focused item; -1 while there is none.
    int currentItem() const { return m_current; }
    void setCurrentItem(int item);
    // Where an item lies in the widget.
    QRectF itemRect(int item) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentItemChanged(int item);
    void itemActivated(int item);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tellCurrent();
    // Where the chart is painted: the widget less a margin.
    QRectF chartRect() const;
    int itemAt(const QPointF& point) const;

    std::unique_ptr<Chart> m_chart;
    int m_current = -1;
};
