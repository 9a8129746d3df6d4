/*
 * Renders each built page into a PDF held in memory, scaling report units to the writer's
 * resolution, then saves the bytes as one file.
 */
#include "reports/PdfExport.h"

#include "reports/PageRenderer.h"
#include "reports/ReportUnits.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

bool PdfExport::write(const BuiltReport& report, const QString& fileName) {
    // Made in memory first, so a failed export cannot leave half a file behind.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Leaving this scope destroys the painter and then the writer, which finishes the PDF
        // before the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Quorvane Time Tracker"));
        writer.setPageLayout(report.page.layout());
        QPainter painter(&writer);
        // The painter works in writer dots, so report units are multiplied by dots per inch over
        // units per inch.
        const double scale = writer.resolution() / ReportUnits::PerInch;
        for (qsizetype i = 0; i < report.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            PageRenderer::paint(painter, report.pages.at(i), scale);
        }
    }
    return saveFile(fileName, buffer.data());
}
