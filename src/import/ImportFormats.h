#pragma once

#include "import/ImportFormat.h"
#include "import/ImportOptions.h"
#include "import/ImportReader.h"
#include "import/MappedCsvReader.h"

#include <QList>
#include <QString>

#include <memory>

// The formats by name, and the reader for each.
namespace ImportFormats {

// The formats a person can choose, in the order offered.
QList<ImportFormat> All();

// The name a batch and its rows' source keys keep ("toggl"), as the command
// line takes it; empty for Unknown.
QString Name(ImportFormat format);

// The format of that name, in any letter case; Unknown for none.
ImportFormat FromName(const QString& name);

// As people know it ("Toggl Track").
QString Title(ImportFormat format);

// The reader of the format; a CSV of another layout is read through the
// mapping. None for Unknown.
std::unique_ptr<ImportReader> Reader(ImportFormat format, const ImportOptions& options,
                                     const CsvMapping& mapping = CsvMapping());

} // namespace ImportFormats
