#include "reports/PlainTextExport.h"

#include "reports/TextGrid.h"

bool PlainTextExport::write(const BuiltReport& report, const QString& fileName) {
    const TextGrid grid(report, TextGrid::PageBands::Once);
    QString text;
    for (const TextGrid::Row& row : grid.rows()) {
        QStringList values;
        for (const TextGrid::Cell& cell : row.cells)
            values.append(cell.text.simplified());
        text += values.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return saveFile(fileName, text.toUtf8());
}
