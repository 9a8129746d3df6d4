/*
 * Picks the report paper from the default printer's page size, or from the locale when there is no
 * printer.
 */
#include "reports/DefaultPrinterPaper.h"

#include "reports/ReportPaper.h"

#include <QPrinterInfo>

PageSetup::Paper DefaultPrinterPaper() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return ReportPaper::choose(!printer.isNull(), printer.defaultPageSize(), QLocale());
}
