#pragma once

#include "lists/DashboardContent.h"
#include "lists/TimesheetSearch.h"

#include <QWidget>

class ChartView;
class DashboardFigure;
class DashboardRanking;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// Where the time of a period went, at a glance: its figures, its hours bar by
// bar and against the period before, its clients, projects and tags (and on
// a server its people). Every figure, bar and row opens the rows behind it.
// The figures are read again whenever the page comes back into view.
class DashboardPage : public QWidget {
    Q_OBJECT

public:
    explicit DashboardPage(QWidget* parent = nullptr);

    // Reads every figure of the chosen period; throws EDatabaseError.
    void Reload();
    const DashboardContent& Content() const { return m_content; }
    // In the order of DashboardCharts::Figures.
    QList<DashboardFigure*> Figures() const {
        return {HoursFigure,  BillableFigure, EarnedFigure,
                PerDayFigure, UnbilledFigure, OverdueFigure};
    }

    QComboBox* Period;
    QPushButton* PrintButton;
    DashboardFigure* HoursFigure;
    DashboardFigure* BillableFigure;
    DashboardFigure* EarnedFigure;
    DashboardFigure* PerDayFigure;
    DashboardFigure* UnbilledFigure;
    DashboardFigure* OverdueFigure;
    ChartView* HoursChart;
    ChartView* ComparisonChart;
    ChartView* TargetChart;
    DashboardRanking* Clients;
    DashboardRanking* Projects;
    DashboardRanking* Tags;
    ChartView* PeopleChart;

signals:
    void timesheetsWanted(const TimesheetSearch& search);
    // The issued invoices, among them those overdue.
    void invoicesWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildBody();
    void connectFigures();
    void showContent();
    void reloadAsked();
    void print();
    // The period's timesheets, or those of some of its days.
    void askDays(const DashboardSums::Period& days);
    void askShare(DashboardSums::By by, int index);

    DashboardContent m_content;
    QScrollArea* m_scroll;
    QLabel* m_range;
    QLabel* m_peopleTitle;
    bool m_stale = false;
};
