#include "reports/CsvExport.h"

#include "reports/TextGrid.h"

bool CsvExport::write(const BuiltReport& report, const QString& fileName) {
    if (m_delimiter.isEmpty() || m_delimiter.contains(QLatin1Char('"')))
        return fail(QStringLiteral("The delimiter must be a character other than \"."));
    const TextGrid grid(report, TextGrid::PageBands::Once);
    // The byte order mark tells spreadsheet programs that the file is UTF-8.
    QString text(QChar(0xFEFF));
    for (const TextGrid::Row& row : grid.rows()) {
        QStringList fields(grid.columnCount());
        for (const TextGrid::Cell& cell : row.cells)
            fields[cell.column] = field(cell.text);
        text += fields.join(m_delimiter) + QLatin1String("\r\n");
    }
    return saveFile(fileName, text.toUtf8());
}

// A value holding the delimiter, a quote or a line break is quoted, so it
// stays one value when read back.
QString CsvExport::field(const QString& text) const {
    if (!text.contains(m_delimiter) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
