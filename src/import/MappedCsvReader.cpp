/*
 * Reads a CSV whose columns the person mapped to fields by header name. It turns the mapping into
 * the column list the shared CSV reader expects. Before any row is read, it checks that the
 * mapping can yield a date and a length.
 */
#include "import/MappedCsvReader.h"

MappedCsvReader::MappedCsvReader(const CsvMapping& mapping, const ImportOptions& options)
    : CsvImportReader(options), m_mapping(mapping) {}

QString MappedCsvReader::formatName() const {
    return tr("mapped CSV");
}

// Skips fields mapped to a blank name and trims the rest, so " Date " matches a header "Date".
// Every kept column is marked true. The list follows the map's key order, not the order the person
// chose.
QList<CsvColumn> MappedCsvReader::columns() const {
    QList<CsvColumn> columns;
    for (auto it = m_mapping.cbegin(); it != m_mapping.cend(); ++it) {
        if (!it.value().trimmed().isEmpty())
            columns.append({it.key(), {it.value().trimmed()}, true});
    }
    return columns;
}

bool MappedCsvReader::readRows(QIODevice& file, ImportSink& sink) {
    const auto named = [&](CsvField field) { return !m_mapping.value(field).trimmed().isEmpty(); };
    // A start column is enough without a date column, since the start may carry its own date.
    if (!named(CsvField::Date) && !named(CsvField::Start))
        return fail(tr("The mapping names no column for the date."));
    // The length can come from its own column or be worked out from start and end; with neither,
    // no row could have one.
    if (!named(CsvField::Length) && !(named(CsvField::Start) && named(CsvField::End)))
        return fail(tr("The mapping names no column for the length, nor for start and end."));
    // Only runs once both checks pass; the shared reader does the reading.
    return CsvImportReader::readRows(file, sink);
}
