/*
 * Writes the report's text as one HTML table, laid out by the same text grid the CSV export uses,
 * with page bands kept once. Each grid cell becomes a styled td with its column span, and empty
 * tds fill the gaps so every row spans all the columns.
 */
#include "reports/HtmlTableExport.h"

#include "reports/HtmlText.h"
#include "reports/TextGrid.h"

#include <QFileInfo>

bool HtmlTableExport::write(const BuiltReport& report, const QString& fileName) {
    const TextGrid grid(report, TextGrid::PageBands::Once);
    QString rows;
    for (const TextGrid::Row& row : grid.rows()) {
        rows += QLatin1String("<tr>");
        int column = 0;
        for (const TextGrid::Cell& cell : row.cells) {
            // Fills the columns skipped since the last cell. For example, a cell at column 3 after
            // column 0 adds three empty cells.
            rows += QStringLiteral("<td></td>").repeated(cell.column - column);
            const QString span =
                cell.span > 1 ? QStringLiteral(" colspan=\"%1\"").arg(cell.span) : QString();
            rows +=
                QStringLiteral("<td%1 style=\"%2\">%3</td>")
                    .arg(span, HtmlText::textCss(cell.item->style), HtmlText::escape(cell.text));
            // The next free column lies past this cell's span.
            column = cell.column + cell.span;
        }
        // Pads the row out to the grid's full width.
        rows += QStringLiteral("<td></td>").repeated(grid.columnCount() - column);
        rows += QLatin1String("</tr>\n");
    }
    const QString style =
        QStringLiteral("table { border-collapse: collapse; }\n"
                       "td { padding: 2px 8px; vertical-align: top; white-space: pre-wrap; }\n");
    const QString html =
        HtmlText::document(QFileInfo(fileName).completeBaseName(), style,
                           QLatin1String("<table>\n") + rows + QLatin1String("</table>\n"));
    return saveFile(fileName, html.toUtf8());
}
