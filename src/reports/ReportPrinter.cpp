/*
 * Prints built pages through Qt's printing classes. print lets the user pick a printer and a page
 * range in the system dialog, then passes the printer to printTo, which paints each chosen page
 * with PageRenderer at the printer's resolution. Only print reports a failure to the user.
 */
#include "reports/ReportPrinter.h"

#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "reports/PageRenderer.h"
#include "reports/ReportUnits.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace ReportPrinter {

bool print(const BuiltReport& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true); // the report places everything from the paper's edge
    printer.setPageLayout(report.page.layout());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(report.pages.size()));
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    // Dialog pages are numbered from 1, so passing 0 for both bounds asks printTo for every page.
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (printTo(printer, report, range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        return true;
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                QStringLiteral("The report could not be printed on %1.").arg(printer.printerName()),
                OkButton);
    return false;
}

bool printTo(QPrinter& printer, const BuiltReport& report, int from, int to) {
    if (from <= 0) {
        from = 1;
        to = int(report.pages.size());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Report units are 1/720 inch, so a 1200 dpi printer gives a scale of 1200 / 720, about 1.67
    // device pixels per unit.
    const double scale = printer.resolution() / ReportUnits::PerInch;
    // The second bound keeps a range that runs past the report's end from reading beyond its last
    // page.
    for (int page = from; page <= to && page <= report.pages.size(); ++page) {
        // Every page after the first starts a new sheet, so no blank sheet comes first.
        if (page > from && !printer.newPage())
            return false;
        PageRenderer::paint(painter, report.pages.at(page - 1), scale);
    }
    return painter.end();
}

} // namespace ReportPrinter
