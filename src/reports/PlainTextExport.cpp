/*
 * Joins the lines of a text grid built with PageBands::Once, each ending in a newline, and saves
 * them as UTF-8.
 */
#include "reports/PlainTextExport.h"

#include "reports/TextGrid.h"

bool PlainTextExport::write(const BuiltReport& report, const QString& fileName) {
    QString text;
    for (const QString& line : TextGrid(report, TextGrid::PageBands::Once).lines())
        text += line + QLatin1Char('\n');
    return saveFile(fileName, text.toUtf8());
}
