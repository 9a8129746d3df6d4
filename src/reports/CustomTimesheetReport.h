#pragma once

#include <QString>

class QWidget;

// Shows the custom timesheet report of the rows the data module prepared
// (PrepareTimesheetReport) in the preview: the report file of the name for the
// printer's paper, with the company header and footer and the criteria as the
// line under its title. The rows are closed when the preview closes. False,
// after the warning, when the report file is missing. Throws ReportError when
// the file cannot be read or the report refers to what nothing answers.
bool ShowCustomTimesheetReport(const QString& reportName, const QString& criteria, QWidget* parent);
