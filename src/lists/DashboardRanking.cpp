/*
 * Shows a titled panel with a ring chart of the shares beside a ranked list of them. setShares
 * stores the shares, gives them to the ring and rebuilds the list rows. A ring segment, a row
 * click and a row activation all emit shareActivated with a position, which the receiver takes as
 * a position in shares(), so the rows are expected in the stored order. The owner column is shown
 * only when the panel is built withOwner.
 */
#include "lists/DashboardRanking.h"

#include "charts/ChartView.h"
#include "charts/RingChart.h"
#include "lists/DashboardCharts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The values are column positions and follow the order of the header labels set in the
// constructor.
enum Column { Rank, Name, Owner, Hours, Amount, Share };

} // namespace

DashboardRanking::DashboardRanking(const QString& title, const QString& what, bool withOwner,
                                   QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title)),
      m_ring(new ChartView(std::make_unique<RingChart>())), m_list(new QTreeWidget),
      m_withOwner(withOwner) {
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_title->setFont(bold);
    // The title names both the ring chart and the list's accessible name.
    m_ring->setTitle(tr("%1 by hours").arg(title));
    m_ring->setMinimumSize(300, 200);
    m_list->setAccessibleName(tr("%1 ranked by hours").arg(title));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setHeaderLabels({tr("#"), what, tr("Client"), tr("Hours"), tr("Amount"), tr("Share")});
    m_list->setColumnHidden(Owner, !withOwner);
    m_list->header()->setStretchLastSection(false);
    // Every column fits its contents except the name, which takes the remaining width.
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(Name, QHeaderView::Stretch);
    for (int column : {Rank, Hours, Amount, Share})
        m_list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setMinimumHeight(200);

    auto* body = new QHBoxLayout;
    body->addWidget(m_ring, 1);
    body->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addLayout(body);

    connect(m_ring, &ChartView::itemActivated, this, &DashboardRanking::ringActivated);
    const auto rowChosen = [this](const QModelIndex& index) {
        // A click below the last row gives an invalid index and emits nothing.
        if (index.isValid())
            emit shareActivated(index.row());
    };
    // Mouse clicks come through clicked, and Enter on the current row through activated.
    connect(m_list, &QTreeWidget::clicked, this, rowChosen);
    connect(m_list, &QTreeWidget::activated, this, rowChosen);
}

void DashboardRanking::setShares(const QList<DashboardSums::Share>& shares, Duration whole) {
    m_shares = shares;
    m_ring->setData(DashboardCharts::Ring(shares));
    // clear deletes the old items before the new rows are built.
    m_list->clear();
    const QList<DashboardCharts::RankText> texts = DashboardCharts::Ranked(shares, whole);
    const QLocale locale;
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < texts.size(); ++i) {
        const DashboardCharts::RankText& t = texts.at(i);
        auto* row = new QTreeWidgetItem(
            {locale.toString(i + 1), t.name, t.owner, t.hours, t.amount, t.share});
        for (int column : {Rank, Hours, Amount, Share})
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        rows << row;
    }
    m_list->addTopLevelItems(rows);
    // The keys start at the top; nothing is marked before the person moves.
    if (!rows.isEmpty())
        m_list->selectionModel()->setCurrentIndex(m_list->model()->index(0, 0),
                                                  QItemSelectionModel::NoUpdate);
}

// The ring's "Other" stands for many: it opens none.
void DashboardRanking::ringActivated(int item) {
    // Indices beyond the stored shares are also ignored.
    if (item >= 0 && item < DashboardCharts::RingSegments && item < m_shares.size())
        emit shareActivated(item);
}
