#include "lists/ListGrid.h"

#include "dataset/TClientDataset.h"
#include "lists/ListColumnFit.h"
#include "lists/ListGridModel.h"
#include "lists/ListIndicatorHeader.h"
#include "widgets/KeyboardAccess.h"

#include <QHeaderView>
#include <QScopedValueRollback>

ListGrid::ListGrid(TClientDataset* dataset, QWidget* parent)
    : QTableView(parent), m_dataset(dataset), m_model(new ListGridModel(dataset, this)),
      m_indicator(new ListIndicatorHeader(this)) {
    setObjectName(QStringLiteral("DBAdvStringGrid1"));
    // Tab leaves the grid; the arrow keys move within it. The page that shows
    // it names it after its tab.
    setTabKeyNavigation(false);
    setVerticalHeader(m_indicator);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    OpenContextMenuByKeyboard(this);
    // Banded in the info background and the window's colour.
    QPalette banded = palette();
    banded.setColor(QPalette::AlternateBase, banded.color(QPalette::ToolTipBase));
    setPalette(banded);
    const int rowHeight = fontMetrics().height() + 6;
    m_indicator->setDefaultSectionSize(rowHeight);
    m_indicator->setMinimumSectionSize(rowHeight);

    QHeaderView* titles = horizontalHeader();
    // A column's content width is measured on the rows in view, never the whole list.
    m_indicator->setResizeContentsPrecision(0);
    titles->setSectionsMovable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setDefaultSectionSize(ListGridSettings::DefaultWidth);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setSortIndicatorShown(false);
    titles->setSectionsClickable(true);
    // The last column takes the room the others leave.
    titles->setStretchLastSection(true);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_followingGrid || !current.isValid() || !m_dataset->active() ||
                    current.row() == m_dataset->position())
                    return;
                m_dataset->moveTo(current.row());
            });
    connect(m_dataset, &TClientDataset::afterScroll, this, &ListGrid::FollowDataset);
    connect(m_dataset, &TClientDataset::rowsReset, this, &ListGrid::FollowDataset);
    m_columnFit = new ListColumnFit(this);
    connect(m_dataset, &TClientDataset::rowsReset, m_columnFit, &ListColumnFit::fit);
    connect(m_dataset, &TClientDataset::rowsAppended, m_columnFit, &ListColumnFit::fit);
    connect(m_dataset, &TClientDataset::afterClose, this, &ListGrid::FollowDataset);
}

void ListGrid::LoadLayout() {
    m_columnFit->setUnsized(Settings().LoadLayout(*m_indicator, *horizontalHeader()));
    m_columnFit->fit();
}

bool ListGrid::SaveLayout(QString* error) const {
    return Settings().SaveLayout(*m_indicator, *horizontalHeader(), m_columnFit->unsized(), error);
}

void ListGrid::FollowDataset() {
    if (m_bulkWork > 0)
        return;
    const int row = m_dataset->active() && !m_dataset->isEmpty() ? m_dataset->position() : -1;
    m_indicator->setCurrentRow(row);
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex current = currentIndex();
        if (current.row() != row) {
            const QScopedValueRollback guard(m_followingGrid, true);
            const QModelIndex target =
                m_model->index(row, current.isValid() ? current.column() : 0);
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
            scrollTo(target);
        }
    }
    emit currentRowShown();
}

void ListGrid::WithoutUpdates(const std::function<void()>& work) {
    const int position = m_dataset->active() ? m_dataset->position() : -1;
    setUpdatesEnabled(false);
    ++m_bulkWork;
    const auto resume = [this] {
        --m_bulkWork;
        setUpdatesEnabled(true);
    };
    try {
        work();
    } catch (...) {
        resume();
        throw;
    }
    resume();
    if (position >= 0 && m_dataset->active() && !m_dataset->isEmpty())
        m_dataset->moveTo(std::min(position, m_dataset->recordCount() - 1));
    FollowDataset();
}
