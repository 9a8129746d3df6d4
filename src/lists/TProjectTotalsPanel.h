#pragma once

#include "data/TdmData.h"

#include <QWidget>

#include <optional>

class QGroupBox;
class QLabel;

// The time worked and the amount earned on one project to date, in the month
// and in the week, as the projects list shows them below its rows.
class TProjectTotalsPanel : public QWidget {
    Q_OBJECT

public:
    struct Totals {
        TProjectTotals ToDate;
        TProjectTotals Month;
        TProjectTotals Week;
        // The project's sub-projects are counted in, and the panel says so.
        bool withSubProjects = false;
    };

    explicit TProjectTotalsPanel(QWidget* parent = nullptr);

    // Nothing: no project is current.
    void Show(const std::optional<Totals>& totals);

    QLabel* TotalToDateLabel;
    QLabel* TotalMonthLabel;
    QLabel* TotalWeekLabel;
    QLabel* TotalAmtToDateLabel;
    QLabel* TotalAmtToMonthLabel;
    QLabel* TotalAmtToWeekLabel;

private:
    QGroupBox* m_group;
};
