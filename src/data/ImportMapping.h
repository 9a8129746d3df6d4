#pragma once

#include "import/ImportOptions.h"
#include "import/MappedCsvReader.h"

// A CSV layout the person mapped once, kept by name for the next file like it:
// which column is what, and how its dates, numbers and text are written.
struct ImportMapping {
    CsvMapping columns;
    ImportOptions options;
};
