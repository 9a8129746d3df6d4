#include "import/ImportFormats.h"

#include "import/ClockifyCsvReader.h"
#include "import/HarvestCsvReader.h"
#include "import/ICalendarReader.h"
#include "import/KimaiCsvReader.h"
#include "import/TimewarriorReader.h"
#include "import/TogglCsvReader.h"

#include <QCoreApplication>

namespace {

struct Known {
    ImportFormat format;
    const char* name;
    const char* title;
};

constexpr Known Formats[] = {
    {ImportFormat::Toggl, "toggl", QT_TRANSLATE_NOOP("ImportFormats", "Toggl Track detailed CSV")},
    {ImportFormat::Clockify, "clockify",
     QT_TRANSLATE_NOOP("ImportFormats", "Clockify detailed CSV")},
    {ImportFormat::Harvest, "harvest", QT_TRANSLATE_NOOP("ImportFormats", "Harvest time CSV")},
    {ImportFormat::Kimai, "kimai", QT_TRANSLATE_NOOP("ImportFormats", "Kimai CSV export")},
    {ImportFormat::Timewarrior, "timewarrior",
     QT_TRANSLATE_NOOP("ImportFormats", "Timewarrior export")},
    {ImportFormat::ICal, "ical",
     QT_TRANSLATE_NOOP("ImportFormats", "KTimeTracker calendar (iCalendar)")},
    {ImportFormat::Csv, "csv", QT_TRANSLATE_NOOP("ImportFormats", "CSV with a column mapping")},
};

const Known* knownFormat(ImportFormat format) {
    for (const Known& known : Formats) {
        if (known.format == format)
            return &known;
    }
    return nullptr;
}

} // namespace

namespace ImportFormats {

QList<ImportFormat> All() {
    QList<ImportFormat> all;
    for (const Known& known : Formats)
        all << known.format;
    return all;
}

QString Name(ImportFormat format) {
    const Known* known = knownFormat(format);
    return known ? QLatin1String(known->name) : QString();
}

ImportFormat FromName(const QString& name) {
    for (const Known& known : Formats) {
        if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.format;
    }
    return ImportFormat::Unknown;
}

QString Title(ImportFormat format) {
    const Known* known = knownFormat(format);
    return known ? QCoreApplication::translate("ImportFormats", known->title) : QString();
}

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
    case ImportFormat::ICal:
        return std::make_unique<ICalendarReader>(options);
    case ImportFormat::Csv:
        return std::make_unique<MappedCsvReader>(mapping, options);
    case ImportFormat::Unknown:
        break;
    }
    return nullptr;
}

} // namespace ImportFormats
