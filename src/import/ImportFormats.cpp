/*
 * Ties each format to the name used by the command line and by batches, to the title shown to
 * people, and to a new reader of it. FromName searches only the formats of All(), so any name
 * outside them gives Unknown.
 */
#include "import/ImportFormats.h"

#include "import/ClockifyCsvReader.h"
#include "import/HarvestCsvReader.h"
#include "import/KimaiCsvReader.h"
#include "import/TimewarriorReader.h"
#include "import/TogglCsvReader.h"

#include <QCoreApplication>

namespace ImportFormats {

// This order is both the order offered to the person and the order FromName searches.
QList<ImportFormat> All() {
    return {ImportFormat::Toggl, ImportFormat::Clockify,    ImportFormat::Harvest,
            ImportFormat::Kimai, ImportFormat::Timewarrior, ImportFormat::Csv};
}

QString Name(ImportFormat format) {
    // Each string is the name FromName matches, in any letter case.
    switch (format) {
    case ImportFormat::Toggl:
        return QStringLiteral("toggl");
    case ImportFormat::Clockify:
        return QStringLiteral("clockify");
    case ImportFormat::Harvest:
        return QStringLiteral("harvest");
    case ImportFormat::Kimai:
        return QStringLiteral("kimai");
    case ImportFormat::Timewarrior:
        return QStringLiteral("timewarrior");
    case ImportFormat::Csv:
        return QStringLiteral("csv");
    case ImportFormat::Unknown:
        break;
    }
    return {};
}

// Matches against each format of All() without regard to case, so "Toggl" and "TOGGL" both give
// Toggl. An empty name matches nothing, because every listed format has a non-empty name.
ImportFormat FromName(const QString& name) {
    for (ImportFormat format : All()) {
        if (Name(format).compare(name, Qt::CaseInsensitive) == 0)
            return format;
    }
    return ImportFormat::Unknown;
}

QString Title(ImportFormat format) {
    // The product names are not translated; only the Csv title and the fallback title go through
    // translation in the ImportFormats context.
    switch (format) {
    case ImportFormat::Toggl:
        return QStringLiteral("Toggl Track");
    case ImportFormat::Clockify:
        return QStringLiteral("Clockify");
    case ImportFormat::Harvest:
        return QStringLiteral("Harvest");
    case ImportFormat::Kimai:
        return QStringLiteral("Kimai");
    case ImportFormat::Timewarrior:
        return QStringLiteral("Timewarrior");
    case ImportFormat::Csv:
        return QCoreApplication::translate("ImportFormats", "Other CSV (choose the columns)");
    case ImportFormat::Unknown:
        break;
    }
    return QCoreApplication::translate("ImportFormats", "Not a file of any known format");
}

// Each call builds a new reader that the caller owns. The mapping is passed only to the Csv
// reader, and Unknown gives nullptr.
std::unique_ptr<ImportReader> Reader(ImportFormat format, const ImportOptions& options,
                                     const CsvMapping& mapping) {
    switch (format) {
    case ImportFormat::Toggl:
        return std::make_unique<TogglCsvReader>(options);
    case ImportFormat::Clockify:
        return std::make_unique<ClockifyCsvReader>(options);
    case ImportFormat::Harvest:
        return std::make_unique<HarvestCsvReader>(options);
    case ImportFormat::Kimai:
        return std::make_unique<KimaiCsvReader>(options);
    case ImportFormat::Timewarrior:
        return std::make_unique<TimewarriorReader>(options);
    case ImportFormat::Csv:
        return std::make_unique<MappedCsvReader>(mapping, options);
    case ImportFormat::Unknown:
        break;
    }
    return nullptr;
}

} // namespace ImportFormats
