#pragma once

#include "data/TimesheetImport.h"
#include "import/ImportFormat.h"
#include "import/ImportMappings.h"

#include <QStringList>

#include <memory>

// What the person chose in the import window so far, and the import it makes.
struct ImportChoice {
    QString fileName;
    ImportFormat format = ImportFormat::Unknown;
    TextEncoding encoding = TextEncoding::Detect;
    // The header of a CSV of another layout, to map its columns by.
    QStringList columns;
    NamedCsvMapping mapping;
    // Read and previewed; written once the person says so.
    std::unique_ptr<TimesheetImport> import;
    // The batch written; empty until then.
    QString batch;

    // The encoding chosen; for a CSV of another layout its dates and decimals too.
    ImportOptions Options() const {
        ImportOptions options;
        options.encoding = encoding;
        if (format == ImportFormat::Csv) {
            options.dateOrder = mapping.dateOrder;
            options.decimalMark = mapping.decimalMark;
        }
        return options;
    }
};
