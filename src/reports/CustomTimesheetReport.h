#pragma once

#include "reports/DatasetReportSource.h"
#include "reports/Report.h"
#include "reports/TimesheetReportVariables.h"

#include <QString>

class QWidget;

// The custom timesheet report of the rows the data module prepared
// (PrepareTimesheetReport): the report file, with the company header and
// footer and the criteria as the line under its title, built over those rows.
// The rows are closed when it goes. Throws ReportError when the file cannot be
// read or the report refers to what nothing answers.
class CustomTimesheetReport {
public:
    CustomTimesheetReport(const QString& fileName, const QString& criteria);
    ~CustomTimesheetReport();
    CustomTimesheetReport(const CustomTimesheetReport&) = delete;
    CustomTimesheetReport& operator=(const CustomTimesheetReport&) = delete;

    Report& report() { return m_report; }

private:
    Report m_report;
    DatasetReportSource m_rows;
    TimesheetReportVariables m_variables;
};

// Shows the report in the preview: the report file of the name for the
// printer's paper. False, after the warning, when the file is missing.
bool ShowCustomTimesheetReport(const QString& reportName, const QString& criteria, QWidget* parent);
