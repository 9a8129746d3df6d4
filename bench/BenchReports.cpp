// Times building a 10,000-row grouped timesheet report and rendering every
// page: to PDF, and to screen-resolution images as the preview paints them.
#include "MemoryTable.h"
#include "TotalsVariables.h"
#include "reports/PageRenderer.h"
#include "reports/PdfExport.h"
#include "reports/Report.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

// The report is built over generated rows, and the build, the PDF export and the image rendering
// are each timed in milliseconds.
int main(int argc, char** argv) {
    // The offscreen platform is used unless one is already set, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    // A non-numeric argument gives 0 rows; without an argument there are 10000.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;

    MemoryTable table({QStringLiteral("PROJECT"), QStringLiteral("DATE_TEXT"),
                       QStringLiteral("NOTES"), QStringLiteral("HOURS"),
                       QStringLiteral("CATEGORY")});
    // Projects change every 40 rows, zero-padded to four digits: row 85 is "Project 0002". Hours
    // run 1 to 8.
    for (int i = 0; i < rows; ++i)
        table.append({QStringLiteral("Project %1").arg(i / 40, 4, 10, QLatin1Char('0')),
                      QStringLiteral("2024-%1-%2").arg(i % 12 + 1).arg(i % 28 + 1),
                      QStringLiteral("Work item %1 for the client").arg(i),
                      QString::number(i % 8 + 1), QStringLiteral("Programming")});
    TotalsVariables variables(table);
    Report report;
    // BENCH_REPORT_FILE is a compile-time path to the report definition.
    if (!report.load(QStringLiteral(BENCH_REPORT_FILE))) {
        out << report.errorString() << Qt::endl;
        return 1;
    }
    report.setDataSource(&table);
    report.setVariables(&variables);

    QElapsedTimer timer;
    timer.start();
    if (!report.build()) {
        out << report.errorString() << Qt::endl;
        return 1;
    }
    // restart() returns the elapsed time and restarts the clock, so each phase is timed apart.
    const qint64 build = timer.restart();
    QTemporaryDir dir;
    PdfExport pdf;
    // The PDF goes into a temporary folder that is removed when dir is destroyed.
    if (!pdf.write(report.pages(), dir.filePath(QStringLiteral("bench.pdf")))) {
        out << pdf.errorString() << Qt::endl;
        return 1;
    }
    const qint64 pdfTime = timer.restart();
    // The images are dropped; only the time to render every page at 96 dpi counts.
    for (qsizetype page = 0; page < report.pages().pages.size(); ++page)
        PageRenderer::toImage(report.pages(), page, 96);
    const qint64 images = timer.elapsed();

    out << rows << " rows, " << report.pages().pages.size() << " pages\n"
        << "build:                " << build << " ms\n"
        << "render to PDF:        " << pdfTime << " ms\n"
        << "render to 96 dpi images: " << images << " ms\n"
        << "build + PDF:          " << build + pdfTime << " ms" << Qt::endl;
    return 0;
}
