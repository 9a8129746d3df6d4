#pragma once

#include "lists/DashboardContent.h"
#include "reports/BuiltReport.h"

class QWidget;

// The dashboard as printed pages on the report engine's paper: the company's
// header, the period, its figures, its charts and its clients and projects
// ranked, page numbers in the footer. Printed, previewed and saved as PDF
// through the engine like any report.
namespace DashboardReport {

BuiltReport Build(const DashboardContent& content, const QString& periodCaption,
                  PageSetup::Paper paper);
// In the report preview, on the default printer's paper.
void Preview(const DashboardContent& content, const QString& periodCaption, QWidget* parent);

} // namespace DashboardReport
