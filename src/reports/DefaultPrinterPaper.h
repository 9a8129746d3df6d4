#pragma once

#include "reports/PageSetup.h"

// The paper of the default printer, or of the locale when no printer is
// installed; throws ReportError for a printer that gives no paper size.
PageSetup::Paper DefaultPrinterPaper();
