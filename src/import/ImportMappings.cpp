/*
 * Keeps the person's named CSV mappings in one config file, with one numbered section for each
 * (Mapping1, Mapping2, …). Load reads the sections from 1 upward and stops at the first one
 * without a Name. Save writes into the section whose name matches in any letter case, or else into
 * the first unused number, and then saves the file.
 */
#include "import/ImportMappings.h"

#include "base/TConfigStore.h"
#include "platform/RunFolders.h"

namespace {

// Each mapping is a mappingSection of its own: a name of the person's choosing is no
// element name the file could hold.
const QString mappingSectionPrefix = QStringLiteral("Mapping");
const QString mappingNameKey = QStringLiteral("Name");
const QString mappingDateOrderKey = QStringLiteral("DateOrder");
const QString mappingDecimalMarkKey = QStringLiteral("DecimalMark");

// The key a field's column is stored under; a field not listed here gets an empty key.
QString mappingFieldKey(CsvField field) {
    switch (field) {
    case CsvField::Date:
        return QStringLiteral("Date");
    case CsvField::Start:
        return QStringLiteral("Start");
    case CsvField::End:
        return QStringLiteral("End");
    case CsvField::Length:
        return QStringLiteral("Length");
    case CsvField::Client:
        return QStringLiteral("Client");
    case CsvField::Project:
        return QStringLiteral("Project");
    case CsvField::Category:
        return QStringLiteral("Category");
    case CsvField::Notes:
        return QStringLiteral("Notes");
    case CsvField::Billable:
        return QStringLiteral("Billable");
    case CsvField::Rate:
        return QStringLiteral("Rate");
    default:
        return {};
    }
}

// Date orders as written in the file. A stored value that is not in this table leaves the mapping
// at its default, Detect.
const std::pair<DateOrder, const char*> mappingDateOrderKeys[] = {
    {DateOrder::Detect, "Detect"},
    {DateOrder::YearMonthDay, "YMD"},
    {DateOrder::DayMonthYear, "DMY"},
    {DateOrder::MonthDayYear, "MDY"},
};

QString mappingSection(int number) {
    return mappingSectionPrefix + QString::number(number);
}

// Reads mapping number n. It is absent when its section has no Name, which is how Load and Save
// find the end of the list.
std::optional<NamedCsvMapping> mappingIn(const TConfigStore& store, int number) {
    const std::optional<QString> name = store.ReadString(mappingSection(number), mappingNameKey);
    if (!name)
        return std::nullopt;
    NamedCsvMapping mapping;
    mapping.name = *name;
    for (CsvField field : ImportMappings::Fields()) {
        const QString column =
            store.ReadString(mappingSection(number), mappingFieldKey(field)).value_or(QString());
        // An empty column means the field is not mapped, so the empty strings Save writes for
        // unmapped fields read back as absent.
        if (!column.isEmpty())
            mapping.columns.insert(field, column);
    }
    const QString order =
        store.ReadString(mappingSection(number), mappingDateOrderKey).value_or(QString());
    for (const auto& [value, key] : mappingDateOrderKeys) {
        if (order == QLatin1String(key))
            mapping.dateOrder = value;
    }
    const QString mark =
        store.ReadString(mappingSection(number), mappingDecimalMarkKey).value_or(QString());
    // Only a single character counts as a mark. The empty string that Save writes for a null mark
    // leaves it null.
    if (mark.size() == 1)
        mapping.decimalMark = mark.at(0);
    return mapping;
}

} // namespace

namespace ImportMappings {

QString FileName() {
    return SettingsFolder() + QStringLiteral("importmaps.xml");
}

QList<CsvField> Fields() {
    return {CsvField::Date,     CsvField::Start,   CsvField::End,      CsvField::Length,
            CsvField::Client,   CsvField::Project, CsvField::Category, CsvField::Notes,
            CsvField::Billable, CsvField::Rate};
}

QList<NamedCsvMapping> Load() {
    const TConfigStore store(FileName());
    QList<NamedCsvMapping> mappings;
    // The loop runs while section number exists, so a gap in the numbering ends the list there.
    for (int number = 1; const std::optional<NamedCsvMapping> found = mappingIn(store, number);
         ++number)
        mappings << *found;
    return mappings;
}

std::optional<NamedCsvMapping> Find(const QString& name) {
    for (const NamedCsvMapping& mapping : Load()) {
        // Only the asked name is trimmed here; Save trims the names it stores.
        if (mapping.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return mapping;
    }
    return std::nullopt;
}

bool Save(const NamedCsvMapping& mapping, QString* error) {
    TConfigStore store(FileName());
    int number = 1;
    // Stops at a section of the same name, or else runs past the last one. For example, it leaves
    // number at 3 when Mapping1 and Mapping2 hold other names.
    for (; const std::optional<NamedCsvMapping> found = mappingIn(store, number); ++number) {
        if (found->name.compare(mapping.name.trimmed(), Qt::CaseInsensitive) == 0)
            break;
    }
    const QString at = mappingSection(number);
    store.WriteString(at, mappingNameKey, mapping.name.trimmed());
    for (CsvField field : Fields())
        store.WriteString(at, mappingFieldKey(field), mapping.columns.value(field));
    for (const auto& [value, key] : mappingDateOrderKeys) {
        if (value == mapping.dateOrder)
            store.WriteString(at, mappingDateOrderKey, QLatin1String(key));
    }
    store.WriteString(at, mappingDecimalMarkKey,
                      mapping.decimalMark.isNull() ? QString() : QString(mapping.decimalMark));
    return store.Save(error);
}

} // namespace ImportMappings
