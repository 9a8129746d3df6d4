#pragma once

#include "data/DashboardSums.h"

#include <QWidget>

class ChartView;
class QLabel;
class QTreeWidget;

// The clients (or projects) of a period: a ring of their hours and beside it
// the ranked list with hours, money and share. A click on a segment or a row,
// or Enter on the one with the keyboard's focus, asks for its timesheets.
class DashboardRanking : public QWidget {
    Q_OBJECT

public:
    // `what` names a row ("Client", "Project"); a project shows its client too.
    DashboardRanking(const QString& title, const QString& what, bool withOwner,
                     QWidget* parent = nullptr);

    // Each share a part of `whole`, by default of them all (DashboardCharts::Ranked).
    void setShares(const QList<DashboardSums::Share>& shares, Duration whole = {});
    const QList<DashboardSums::Share>& shares() const { return m_shares; }

    ChartView* ring() const { return m_ring; }
    QTreeWidget* list() const { return m_list; }

signals:
    // The share at this place of shares().
    void shareActivated(int index);

private:
    void ringActivated(int item);

    QList<DashboardSums::Share> m_shares;
    QLabel* m_title;
    ChartView* m_ring;
    QTreeWidget* m_list;
    bool m_withOwner;
};
