#pragma once

#include "import/CsvImportReader.h"

// Toggl Track's detailed report as CSV: start and end as date and time
// columns, the length as h:mm:ss, the amount with its currency in the header.
class TogglCsvReader : public CsvImportReader {
public:
    using CsvImportReader::CsvImportReader;
    static QList<CsvColumn> layout();

protected:
    QString formatName() const override { return QStringLiteral("Toggl Track"); }
    QList<CsvColumn> columns() const override { return layout(); }
};
