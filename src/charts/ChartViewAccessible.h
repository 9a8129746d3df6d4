#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ChartView;

// A chart as a screen reader meets it: a chart named by its title, whose
// items are its children, each read out by its value; the focused one is the
// chart's focus child, so it is announced as the arrow keys move.
class ChartViewAccessible : public QAccessibleWidget {
public:
    explicit ChartViewAccessible(ChartView* view);
    ~ChartViewAccessible() override;

    // Makes charts known to Qt's accessibility; once is enough.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    ChartView* view() const;

    mutable QHash<int, QAccessible::Id> m_children;
};
