/*
 * Builds the custom timesheet report over the rows the data module's MasterDataset holds, and
 * shows it. The constructor loads the file, adds the headers and the criteria line, connects the
 * rows and variables, and builds. Any failure closes the dataset and rethrows. The destructor
 * closes the dataset too, so the rows stay open exactly as long as the report lives.
 */
#include "reports/CustomTimesheetReport.h"

#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "platform/ModalSeam.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"
#include "reports/ReportPreview.h"

CustomTimesheetReport::CustomTimesheetReport(const QString& fileName, const QString& criteria)
    : m_rows(dmData->MasterDataset) {
    try {
        if (!m_report.load(fileName))
            throw ReportError(m_report.errorString());
        ApplyReportHeaders(m_report);
        SetReportCriteria(m_report, criteria);
        m_report.setDataSource(&m_rows);
        m_report.setVariables(&m_variables);
        if (!m_report.build())
            throw ReportError(m_report.errorString());
    } catch (...) {
        dmData->MasterDataset->close();
        throw;
    }
}

CustomTimesheetReport::~CustomTimesheetReport() {
    dmData->MasterDataset->close();
}

bool ShowCustomTimesheetReport(const QString& reportName, const QString& criteria,
                               QWidget* parent) {
    QString fileName = reportName;
    // FindReportFile works on the name in place, so fileName may change before it is loaded.
    if (!FindReportFile(fileName))
        return false;
    // The report outlives the modal preview. Its destructor closes the rows when this function
    // returns or throws.
    CustomTimesheetReport report(fileName, criteria);
    ReportPreview preview(parent);
    preview.setReport(&report.report());
    ExecModal(preview);
    return true;
}
