#pragma once

#include "import/ImportOptions.h"
#include "import/MappedCsvReader.h"

#include <QList>
#include <QString>

#include <optional>

// A person's own CSV layout, saved by a name of their choosing for the next file.
struct NamedCsvMapping {
    QString name;
    CsvMapping columns;
    DateOrder dateOrder = DateOrder::Detect;
    // Null: as the separator implies.
    QChar decimalMark;
};

// The saved layouts, in importmaps.xml in the settings folder, for the
// import window and the command line alike.
namespace ImportMappings {

QString FileName();

// The fields a mapping names a column for, in the order they are offered.
QList<CsvField> Fields();

// In the order first saved.
QList<NamedCsvMapping> Load();
// The one of that name, whatever its letter case.
std::optional<NamedCsvMapping> Find(const QString& name);
// Replaces the one of the same name, else adds it; false with the reason
// when the file cannot be written (the mappings saved before stay).
bool Save(const NamedCsvMapping& mapping, QString* error);

} // namespace ImportMappings
