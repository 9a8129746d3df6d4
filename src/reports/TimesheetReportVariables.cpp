#include "reports/TimesheetReportVariables.h"

#include "data/TdmData.h"

void TimesheetReportVariables::buildStarted() {
    dmData->ClearReportTotals();
}

std::optional<QString> TimesheetReportVariables::value(const QString& name) {
    return dmData->ReporterGetValue(name);
}
