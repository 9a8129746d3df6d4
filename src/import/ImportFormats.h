#pragma once

#include "import/ImportFormat.h"
#include "import/ImportOptions.h"
#include "import/MappedCsvReader.h"

#include <QStringList>

#include <memory>

class ImportReader;

// The formats by the short names the command line and the saved choices use
// ("toggl"), with their titles, and the reader of each.
namespace ImportFormats {

// Every format a file can be read in, in the order they are offered.
QList<ImportFormat> All();
QString Name(ImportFormat format);
// Unknown for a name of no format, in any letter case.
ImportFormat FromName(const QString& name);
// As the person knows the format: "Toggl Track detailed CSV".
QString Title(ImportFormat format);
// A reader of the format; a CSV of no known layout reads through the mapping.
// Nothing for Unknown.
std::unique_ptr<ImportReader> Reader(ImportFormat format, const ImportOptions& options,
                                     const CsvMapping& mapping = {});

} // namespace ImportFormats
