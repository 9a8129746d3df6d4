#pragma once

#include "reports/PageSetup.h"

// The paper of the default printer, or of the locale when no printer is
// installed. A printer that gives no paper size throws ReportError with
// "Error encountered while initializing the printer.".
PageSetup::Paper PrinterPaperSize();
