#include "reports/XlsxExport.h"

#include "reports/ReportUnits.h"
#include "reports/TextGrid.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

// A column as wide as its place on the page, in widths of the digit 0.
double columnWidth(double units) {
    return qBound(4.0, ReportUnits::toMm(units) / 1.9, 80.0);
}

void writeCell(lxw_worksheet* sheet, int row, const TextGrid::Cell& cell) {
    bool isNumber = false;
    const double number = QLocale().toDouble(cell.text.trimmed(), &isNumber);
    if (isNumber)
        worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(cell.column), number, nullptr);
    else
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(cell.column),
                               cell.text.toUtf8().constData(), nullptr);
}

} // namespace

bool XlsxExport::write(const BuiltReport& report, const QString& fileName) {
    // The library writes the file only as it closes the workbook; it writes a
    // scratch copy here so a failure leaves the chosen file as it was.
    QTemporaryDir scratch;
    const QString scratchFile = scratch.filePath(QStringLiteral("report.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(scratchFile).constData());
    if (!scratch.isValid() || !book)
        return fail(QStringLiteral("%1 cannot be written.").arg(fileName));
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Report");

    const TextGrid grid(report, TextGrid::PageBands::Once);
    const QList<double>& lefts = grid.columnLefts();
    const double right = report.page.printableRect().right();
    for (int c = 0; c < lefts.size(); ++c) {
        const double end = c + 1 < lefts.size() ? lefts.at(c + 1) : right;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(end - lefts.at(c)),
                             nullptr);
    }
    for (int r = 0; r < grid.rows().size(); ++r) {
        for (const TextGrid::Cell& cell : grid.rows().at(r).cells)
            writeCell(sheet, r, cell);
    }

    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return fail(QStringLiteral("%1 cannot be written: %2")
                        .arg(fileName, QString::fromUtf8(lxw_strerror(error))));
    QFile made(scratchFile);
    if (!made.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(fileName, made.errorString()));
    return saveFile(fileName, made.readAll());
}
