#include "lists/WeekGridView.h"

#include "lists/WeekGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>

WeekGridView::WeekGridView(QWidget* parent) : QTableView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (holdsSeveral(index))
            emit severalRowsAsked(index);
    });
}

void WeekGridView::setWeekModel(WeekGridModel* model) {
    m_model = model;
    setModel(model);
}

bool WeekGridView::holdsSeveral(const QModelIndex& index) const {
    const WeekCell* cell = m_model ? m_model->cell(index) : nullptr;
    return cell && cell->count > 1;
}

QModelIndex WeekGridView::step(const QModelIndex& from, bool next) const {
    if (!m_model)
        return {};
    const int columns = m_model->columnCount();
    const int cells = m_model->rowCount() * columns;
    const int direction = next ? 1 : -1;
    int at = from.isValid() ? from.row() * columns + from.column() : (next ? -1 : cells);
    for (at += direction; at >= 0 && at < cells; at += direction) {
        const QModelIndex index = m_model->index(at / columns, at % columns);
        if (m_model->isDayOfProject(index))
            return index;
    }
    return {};
}

QModelIndex WeekGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveNext && action != MovePrevious)
        return QTableView::moveCursor(action, modifiers);
    const QModelIndex to = step(currentIndex(), action == MoveNext);
    return to.isValid() ? to : currentIndex();
}

bool WeekGridView::focusNextPrevChild(bool next) {
    if (const QModelIndex to = step(currentIndex(), next); to.isValid() && hasFocus()) {
        setCurrentIndex(to);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// Coming in with Tab starts on the first day, with Shift+Tab on the last.
// A week without projects starts on its total.
void WeekGridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!tabbed && currentIndex().isValid())
        return;
    QModelIndex to = step({}, event->reason() != Qt::BacktabFocusReason);
    if (!to.isValid() && m_model)
        to = m_model->index(0, WeekGridModel::NameColumn);
    setCurrentIndex(to);
}

void WeekGridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (state() != EditingState && holdsSeveral(current) &&
        (enter || typing || event->key() == Qt::Key_F2)) {
        emit severalRowsAsked(current);
        return;
    }
    if (state() != EditingState && enter && m_model && m_model->isDayOfProject(current)) {
        edit(current);
        return;
    }
    QTableView::keyPressEvent(event);
}
