#pragma once

#include "reports/ReportVariables.h"

// The custom timesheet report's variables, answered by the data module from
// the rows it prepared. The totals start again with every build, so a report
// built again after a page set-up shows the same totals.
class TimesheetReportVariables : public ReportVariables {
public:
    void buildStarted() override;
    std::optional<QString> value(const QString& name) override;
};
