#include "reports/XlsxExport.h"

#include "reports/ReportUnits.h"
#include "reports/TextGrid.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

// A column as wide as its place on the page, in widths of the digit 0.
double columnWidth(double units) {
    return qBound(4.0, ReportUnits::toMm(units) / 1.9, 80.0);
}

lxw_color_t colour(const QColor& colour) {
    const lxw_color_t rgb = colour.rgb() & 0xFFFFFF;
    return rgb == LXW_COLOR_UNSET ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

// One format for each look of a text, shared by the cells that look alike.
// A fill always comes with its text colour, so a white title stays readable.
class CellFormats {
public:
    explicit CellFormats(lxw_workbook* book) : m_book(book) {}

    // A text of several lines wraps, so the row grows to show every line.
    lxw_format* of(const TextStyle& style, bool lines) {
        const Qt::Alignment align = style.alignment & Qt::AlignHorizontal_Mask;
        const QString key =
            QStringLiteral("%1%2%3 %4 %5 %6 %7")
                .arg(int(style.bold))
                .arg(int(style.italic))
                .arg(int(lines))
                .arg(style.pointSize)
                .arg(style.color.name(), style.fill.isValid() ? style.fill.name() : QString())
                .arg(int(align));
        lxw_format*& format = m_formats[key];
        if (format)
            return format;
        format = workbook_add_format(m_book);
        if (style.bold)
            format_set_bold(format);
        if (style.italic)
            format_set_italic(format);
        if (lines)
            format_set_text_wrap(format);
        format_set_font_size(format, style.pointSize);
        format_set_font_color(format, colour(style.color));
        if (style.fill.isValid())
            format_set_bg_color(format, colour(style.fill));
        if (align & Qt::AlignRight)
            format_set_align(format, LXW_ALIGN_RIGHT);
        else if (align & Qt::AlignHCenter)
            format_set_align(format, LXW_ALIGN_CENTER);
        return format;
    }

private:
    lxw_workbook* m_book;
    QHash<QString, lxw_format*> m_formats;
};

// A text wider than its column is merged across the columns it covers.
void writeCell(lxw_worksheet* sheet, int row, const TextGrid::Cell& cell, lxw_format* format) {
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(cell.column);
    if (cell.span > 1)
        worksheet_merge_range(sheet, r, c, r, lxw_col_t(cell.column + cell.span - 1), "", format);
    bool isNumber = false;
    const double number = QLocale().toDouble(cell.text.trimmed(), &isNumber);
    if (isNumber)
        worksheet_write_number(sheet, r, c, number, format);
    else
        worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format);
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

    CellFormats formats(book);
    const TextGrid grid(report, TextGrid::PageBands::Once);
    // Printed as the report is: every column on the width of the page.
    worksheet_fit_to_pages(sheet, 1, 0);
    const QList<double>& lefts = grid.columnLefts();
    const double right = report.page.printableRect().right();
    for (int c = 0; c < lefts.size(); ++c) {
        const double end = c + 1 < lefts.size() ? lefts.at(c + 1) : right;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(end - lefts.at(c)),
                             nullptr);
    }
    for (int r = 0; r < grid.rows().size(); ++r) {
        // As high as on the page: spreadsheets do not grow a row for a larger font.
        double height = 0;
        for (const TextGrid::Cell& cell : grid.rows().at(r).cells)
            height = qMax(height, cell.item->rect.height());
        worksheet_set_row(sheet, lxw_row_t(r), height / ReportUnits::PerPoint, nullptr);
        for (const TextGrid::Cell& cell : grid.rows().at(r).cells)
            writeCell(sheet, r, cell,
                      formats.of(cell.item->style, cell.text.contains(QLatin1Char('\n'))));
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
