#pragma once

#include "import/CsvColumn.h"
#include "import/ImportReader.h"

#include <QCoreApplication>

#include <array>
#include <functional>

class CsvHeader;
class ImportValues;

// What every CSV format shares: the header found by the format's column
// names, then each record turned into a row and checked. A format is its
// name and its columns. Dates in numbers only take the order the person
// chose, else the first date in the file that shows it (a second pass, which
// a pipe cannot give: there a date that could be read either way is a bad row).
class CsvImportReader : public ImportReader {
    Q_DECLARE_TR_FUNCTIONS(CsvImportReader)

public:
    explicit CsvImportReader(const ImportOptions& options = ImportOptions());

    bool readRows(QIODevice& file, ImportSink& sink) override;

    // Whether header has every required column: the format detector's test.
    static bool fits(const QList<CsvColumn>& columns, const CsvHeader& header);

protected:
    virtual QString formatName() const = 0;
    virtual QList<CsvColumn> columns() const = 0;

private:
    using EachRecord = std::function<bool(const QStringList& fields, qint64 line)>;
    // Every record from the file's current place; the callback returns false to stop.
    bool eachRecord(QIODevice& file, const EachRecord& each);
    bool takeHeader(const QStringList& fields);
    bool settleDateOrder(const QStringList& fields);
    void convert(const QStringList& fields, qint64 line, ImportSink& sink) const;
    bool fill(const QStringList& fields, const ImportValues& values, ImportRow* row,
              QString* why) const;
    QString text(const QStringList& fields, CsvField field) const;

    ImportOptions m_options;
    QChar m_separator;
    DateOrder m_order = DateOrder::Detect;
    std::array<int, CsvFieldCount> m_at{};
    int m_headerSize = 0;
    QString m_headerCurrency;
};
