#pragma once

#include "import/CsvImportReader.h"

// Harvest's time report as CSV: a day and the hours worked on it, no
// start time; the person in first and last name.
class HarvestCsvReader : public CsvImportReader {
public:
    using CsvImportReader::CsvImportReader;
    static QList<CsvColumn> layout();

protected:
    QString formatName() const override { return QStringLiteral("Harvest"); }
    QList<CsvColumn> columns() const override { return layout(); }
};
