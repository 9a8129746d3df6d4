#pragma once

#include "import/CsvImportReader.h"

// Clockify's detailed report as CSV, in the exporting person's locale:
// commas or semicolons, dates in any order, the length as h:mm:ss and in decimal
// hours, rate and amount with their currency in the header.
class ClockifyCsvReader : public CsvImportReader {
public:
    using CsvImportReader::CsvImportReader;
    static QList<CsvColumn> layout();

protected:
    QString formatName() const override { return QStringLiteral("Clockify"); }
    QList<CsvColumn> columns() const override { return layout(); }
};
