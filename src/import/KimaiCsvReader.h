#pragma once

#include "import/CsvImportReader.h"

// Kimai's timesheet export as CSV: a date with From and To times (To before
// From past midnight), the length natural (1:15) or in decimals, "Rate" the
// row's amount and "Hourly rate" its rate.
class KimaiCsvReader : public CsvImportReader {
public:
    using CsvImportReader::CsvImportReader;
    static QList<CsvColumn> layout();

protected:
    QString formatName() const override { return QStringLiteral("Kimai"); }
    QList<CsvColumn> columns() const override { return layout(); }
};
