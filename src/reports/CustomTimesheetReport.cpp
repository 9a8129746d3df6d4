#include "reports/CustomTimesheetReport.h"

#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "platform/ModalSeam.h"
#include "reports/DatasetReportSource.h"
#include "reports/Report.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"
#include "reports/ReportPreview.h"
#include "reports/TimesheetReportVariables.h"

#include <QScopeGuard>

bool ShowCustomTimesheetReport(const QString& reportName, const QString& criteria,
                               QWidget* parent) {
    QString fileName = reportName;
    if (!FindReportFile(fileName))
        return false;
    const auto closeRows = qScopeGuard([] { dmData->MasterDataset->close(); });
    Report report;
    if (!report.load(fileName))
        throw ReportError(report.errorString());
    ApplyReportHeaders(report);
    SetReportCriteria(report, criteria);
    DatasetReportSource rows(dmData->MasterDataset);
    TimesheetReportVariables variables;
    report.setDataSource(&rows);
    report.setVariables(&variables);
    if (!report.build())
        throw ReportError(report.errorString());
    ReportPreview preview(parent);
    preview.setReport(&report);
    ExecModal(preview);
    return true;
}
