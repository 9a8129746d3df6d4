/*
 * Collects a window's Tab-reachable widgets by walking its layouts depth first, in the order they
 * place them. itemsInOrder arranges a layout's items according to its kind, and collectItem sends
 * each item to collectWidget or, for a nested layout, back to collectLayout. collectWidget adds a
 * widget before anything inside it, then enters tab pages, a scroll area's content, splitter panes
 * or its own layout.
 */
#include "widgets/ReadingOrder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace {

// Declared first because collecting a widget and collecting a layout call each other.
void collectWidget(QWidget* widget, QList<QWidget*>& controls);

void collectLayout(QLayout* layout, QList<QWidget*>& controls);

void collectItem(QLayoutItem* item, QList<QWidget*>& controls) {
    // A form role with nothing in it yields a null item, which ends here.
    if (!item)
        return;
    if (QWidget* widget = item->widget())
        collectWidget(widget, controls);
    else if (QLayout* inner = item->layout())
        collectLayout(inner, controls);
}

QList<QLayoutItem*> itemsInOrder(QLayout* layout) {
    QList<QLayoutItem*> items;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            for (auto role :
                 {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                items << form->itemAt(row, role);
        }
        return items;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        QList<std::pair<std::pair<int, int>, QLayoutItem*>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.append({{row, column}, grid->itemAt(i)});
        }
        // Pairs compare row first, then column, so items added at (1,0), (0,1) and (0,0) come out
        // as (0,0), (0,1), (1,0). An item spanning cells sorts by its top-left cell, and
        // stable_sort keeps the add order for items that share a cell.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& cell : cells)
            items << cell.second;
        return items;
    }
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i);
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        // Reversed, so the item that comes first on screen comes first in the list rather than the
        // one added first.
        if (box->direction() == QBoxLayout::RightToLeft ||
            box->direction() == QBoxLayout::BottomToTop)
            std::reverse(items.begin(), items.end());
    }
    return items;
}

void collectLayout(QLayout* layout, QList<QWidget*>& controls) {
    for (QLayoutItem* item : itemsInOrder(layout))
        collectItem(item, controls);
}

void collectWidget(QWidget* widget, QList<QWidget*>& controls) {
    // A widget that is its own window is left out, along with everything it contains.
    if (widget->isWindow())
        return;
    if (widget->focusPolicy() & Qt::TabFocus)
        controls << widget;
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            collectWidget(tabs->widget(i), controls);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
        if (scroll->widget())
            collectWidget(scroll->widget(), controls);
    } else if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            collectWidget(splitter->widget(i), controls);
    } else if (widget->layout()) {
        collectLayout(widget->layout(), controls);
    }
}

} // namespace

QList<QWidget*> ControlsInLayoutOrder(QWidget* window) {
    QList<QWidget*> controls;
    // A window without a layout yields an empty list, and the window itself is never included.
    if (window->layout())
        collectLayout(window->layout(), controls);
    return controls;
}
