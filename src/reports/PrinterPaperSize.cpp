/*
 * Picks the paper from the default printer's page size, or from the locale when there is no
 * printer.
 */
#include "reports/PrinterPaperSize.h"

#include "reports/ReportPaper.h"

#include <QPrinterInfo>

PageSetup::Paper PrinterPaperSize() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return ReportPaper::choose(!printer.isNull(), printer.defaultPageSize(), QLocale());
}
