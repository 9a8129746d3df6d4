#include "lists/ListColumnFit.h"

#include "lists/ListGridSettings.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

// Rows measured while the grid is not on screen: a long list is never walked.
constexpr int RowsMeasuredUnseen = 100;

} // namespace

ListColumnFit::ListColumnFit(QTableView* grid) : QObject(grid), m_grid(grid) {
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_fitting)
            m_unsized.removeAll(column);
    });
}

void ListColumnFit::fit() {
    const QScopedValueRollback fitting(m_fitting, true);
    QHeaderView* titles = m_grid->horizontalHeader();
    for (const int column : std::as_const(m_unsized)) {
        const int least = std::max(ListGridSettings::DefaultWidth, titles->sectionSizeHint(column));
        titles->resizeSection(column, std::max(least, std::min(widestText(column), WidestFit)));
    }
}

int ListColumnFit::widestText(int column) const {
    const QAbstractItemModel* model = m_grid->model();
    int first = 0;
    int last = std::min(model->rowCount(), RowsMeasuredUnseen) - 1;
    if (m_grid->isVisible()) {
        first = std::max(0, m_grid->rowAt(0));
        const int bottom = m_grid->rowAt(m_grid->viewport()->height() - 1);
        last = bottom < 0 ? model->rowCount() - 1 : bottom;
    }
    // The cell's text with the room the grid leaves around it.
    const int margin = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 8;
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        const QString text = model->index(row, column).data().toString();
        widest = std::max(widest, m_grid->fontMetrics().horizontalAdvance(text) + margin);
    }
    return widest;
}
