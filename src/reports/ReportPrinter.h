#pragma once

#include "reports/BuiltReport.h"

class QPrinter;
class QWidget;

// Sends built pages to a printer.
namespace ReportPrinter {

// Shows the system's print dialog and prints the pages chosen there; false
// when the user cancelled or printing failed (the failure is shown).
bool print(const BuiltReport& report, QWidget* parent);

// Prints the pages (all when from is 0) on a printer that is set up already.
bool printTo(QPrinter& printer, const BuiltReport& report, int from = 0, int to = 0);

} // namespace ReportPrinter
