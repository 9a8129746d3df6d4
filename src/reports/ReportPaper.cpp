/*
 * Chooses between the Letter and A4 report files: the printer's paper decides, or the locale when
 * there is no printer. Also gives the file-name suffix for each paper.
 */
#include "reports/ReportPaper.h"

#include "reports/ReportError.h"

namespace ReportPaper {

PageSetup::Paper choose(bool hasPrinter, const QPageSize& printerPaper, const QLocale& locale) {
    if (!hasPrinter) {
        return locale.measurementSystem() == QLocale::ImperialUSSystem ? PageSetup::Paper::Letter
                                                                       : PageSetup::Paper::A4;
    }
    if (!printerPaper.isValid())
        throw ReportError(QStringLiteral("Error encountered while initializing the printer."));
    // Any valid size other than Letter, such as Legal, gets the A4 files.
    return printerPaper.id() == QPageSize::Letter ? PageSetup::Paper::Letter : PageSetup::Paper::A4;
}

QString fileSuffix(PageSetup::Paper paper) {
    return paper == PageSetup::Paper::Letter ? QStringLiteral("_ltr") : QStringLiteral("_a4");
}

} // namespace ReportPaper
