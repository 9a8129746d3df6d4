#pragma once

#include "data/ImportMapping.h"
#include "data/TimesheetImport.h"
#include "import/ImportFormat.h"

#include <QStringList>

#include <memory>

// What the person chose in the import window so far, and the import it makes.
struct ImportChoice {
    QString fileName;
    ImportFormat format = ImportFormat::Unknown;
    TextEncoding encoding = TextEncoding::Detect;
    // The header of a CSV of another layout, to map its columns by.
    QStringList columns;
    // Its columns, dates and decimals, and the name it is saved by (empty: not kept).
    ImportMapping mapping;
    QString mappingName;
    // The client of rows the file names none; empty: "No client".
    QString client;
    // Read and previewed; written once the person says so.
    std::unique_ptr<TimesheetImport> import;
    // The batch written; empty until then.
    QString batch;

    // The encoding chosen; for a CSV of another layout its dates and decimals too.
    ImportOptions Options() const {
        ImportOptions options;
        options.encoding = encoding;
        if (format == ImportFormat::Csv) {
            options.dateOrder = mapping.options.dateOrder;
            options.decimalMark = mapping.options.decimalMark;
        }
        return options;
    }
};
