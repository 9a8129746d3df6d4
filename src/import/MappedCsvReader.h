#pragma once

#include "import/CsvImportReader.h"

#include <QMap>

// Which column of the person's own CSV holds what, by the header's names.
using CsvMapping = QMap<CsvField, QString>;

// Any other CSV, read through a column mapping the person chose, with the date
// order and decimal mark of the options. Every column the mapping names must
// be there; a date (or a start with its date) must be among them.
class MappedCsvReader : public CsvImportReader {
    Q_DECLARE_TR_FUNCTIONS(MappedCsvReader)

public:
    explicit MappedCsvReader(const CsvMapping& mapping,
                             const ImportOptions& options = ImportOptions());

    bool readRows(QIODevice& file, ImportSink& sink) override;

protected:
    QString formatName() const override;
    QList<CsvColumn> columns() const override;

private:
    CsvMapping m_mapping;
};
