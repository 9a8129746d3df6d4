/*
 * Keeps named CSV mappings as JSON in memory: the constructor loads them once from a settings
 * file, and Save writes them all back. Each mapping is converted to and from a flat JSON object
 * through fixed tables of stable names for fields and date orders, and through the list of
 * encodings. Find, Put and Remove share foundName, which tries the exact name first and then any
 * letter case. A file that exists but cannot be read leaves a failure text that stops Save, so
 * that file is not written over.
 */
#include "data/ImportMappingStore.h"

#include "platform/AtomicFile.h"
#include "platform/RunFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace {

const QString Root = QStringLiteral("ImportMappings");

// Names that stay put in the file whatever becomes of the enumerations.
const std::pair<CsvField, const char*> FieldNames[] = {
    {CsvField::Date, "date"},         {CsvField::Start, "start"},
    {CsvField::EndDate, "endDate"},   {CsvField::End, "end"},
    {CsvField::Length, "length"},     {CsvField::Client, "client"},
    {CsvField::Project, "project"},   {CsvField::Category, "category"},
    {CsvField::Notes, "notes"},       {CsvField::Billable, "billable"},
    {CsvField::Rate, "rate"},         {CsvField::Amount, "amount"},
    {CsvField::Currency, "currency"}, {CsvField::Tags, "tags"},
    {CsvField::User, "user"},         {CsvField::FirstName, "firstName"},
    {CsvField::LastName, "lastName"},
};

const std::pair<DateOrder, const char*> OrderNames[] = {
    {DateOrder::YearMonthDay, "ymd"},
    {DateOrder::DayMonthYear, "dmy"},
    {DateOrder::MonthDayYear, "mdy"},
};

// Only these encodings are recognised when reading. A missing or unknown name leaves the
// ImportOptions default in place.
const TextEncoding Encodings[] = {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE,
                                  TextEncoding::Windows1252};

// A decimal mark or separator is stored as exactly one character. Any other length, including
// empty or missing, gives a null QChar, which toJson then leaves out.
QChar charOf(const QJsonValue& value) {
    const QString text = value.toString();
    return text.size() == 1 ? text.at(0) : QChar();
}

ImportMapping fromJson(const QJsonObject& object) {
    ImportMapping mapping;
    // A key that is missing or empty leaves its field unmapped, and keys that are not in
    // FieldNames are ignored.
    for (const auto& [field, name] : FieldNames) {
        const QString column = object.value(QLatin1String(name)).toString();
        if (!column.isEmpty())
            mapping.columns.insert(field, column);
    }
    const QString order = object.value(QLatin1String("dateOrder")).toString();
    for (const auto& [value, name] : OrderNames) {
        if (order == QLatin1String(name))
            mapping.options.dateOrder = value;
    }
    const QString encoding = object.value(QLatin1String("encoding")).toString();
    for (const TextEncoding value : Encodings) {
        if (encoding == TextEncodings::name(value))
            mapping.options.encoding = value;
    }
    mapping.options.decimalMark = charOf(object.value(QLatin1String("decimalMark")));
    mapping.options.separator = charOf(object.value(QLatin1String("separator")));
    return mapping;
}

QJsonObject toJson(const ImportMapping& mapping) {
    QJsonObject object;
    for (const auto& [field, name] : FieldNames) {
        // A column name that is only spaces is dropped, so it reads back as unmapped.
        const QString column = mapping.columns.value(field).trimmed();
        if (!column.isEmpty())
            object.insert(QLatin1String(name), column);
    }
    for (const auto& [value, name] : OrderNames) {
        if (mapping.options.dateOrder == value)
            object.insert(QLatin1String("dateOrder"), QLatin1String(name));
    }
    if (const QString encoding = TextEncodings::name(mapping.options.encoding); !encoding.isEmpty())
        object.insert(QLatin1String("encoding"), encoding);
    if (!mapping.options.decimalMark.isNull())
        object.insert(QLatin1String("decimalMark"), QString(mapping.options.decimalMark));
    if (!mapping.options.separator.isNull())
        object.insert(QLatin1String("separator"), QString(mapping.options.separator));
    return object;
}

QString storeText(const char* text) {
    return QCoreApplication::translate("ImportMappingStore", text);
}

} // namespace

ImportMappingStore::ImportMappingStore(const QString& fileName) : m_fileName(fileName) {
    QFile file(m_fileName);
    if (!file.exists())
        return;
    QJsonParseError error{};
    const QJsonDocument document = file.open(QIODevice::ReadOnly)
                                       ? QJsonDocument::fromJson(file.readAll(), &error)
                                       : QJsonDocument();
    // isOpen tells an open failure apart from a parse failure. A missing file returned earlier,
    // leaving both the mappings and the failure empty.
    if (!file.isOpen())
        m_failure = storeText(QT_TRANSLATE_NOOP("ImportMappingStore", "%1 cannot be read: %2"))
                        .arg(m_fileName, file.errorString());
    else if (!document.isObject())
        m_failure = storeText(QT_TRANSLATE_NOOP("ImportMappingStore",
                                                "%1 cannot be read: it is not JSON (%2)"))
                        .arg(m_fileName, error.errorString());
    else
        m_mappings = document.object().value(Root).toObject();
}

QString ImportMappingStore::FileName() {
    return SettingsFolder() + QStringLiteral("importmappings.json");
}

QStringList ImportMappingStore::Names() const {
    QStringList names = m_mappings.keys();
    // Sorting ignores letter case, so "beta" comes before "Gamma". Names that differ only in case
    // have no fixed order between them.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString ImportMappingStore::foundName(const QString& name) const {
    // The exact name is tried first because two saved names may differ only in letter case.
    if (m_mappings.contains(name))
        return name;
    for (const QString& saved : m_mappings.keys()) {
        if (saved.compare(name, Qt::CaseInsensitive) == 0)
            return saved;
    }
    return QString();
}

std::optional<ImportMapping> ImportMappingStore::Find(const QString& name) const {
    const QString found = foundName(name);
    if (found.isEmpty())
        return std::nullopt;
    return fromJson(m_mappings.value(found).toObject());
}

void ImportMappingStore::Put(const QString& name, const ImportMapping& mapping) {
    // Removing the saved spelling first means a new spelling replaces the old one: putting "acme"
    // over a saved "Acme" leaves only "acme".
    if (const QString found = foundName(name); !found.isEmpty())
        m_mappings.remove(found);
    m_mappings.insert(name, toJson(mapping));
}

void ImportMappingStore::Remove(const QString& name) {
    m_mappings.remove(foundName(name));
}

bool ImportMappingStore::Save(QString* error) const {
    // A read failure from the constructor is returned as the error without writing.
    QString why = m_failure;
    if (why.isEmpty()) {
        const QByteArray bytes = QJsonDocument(QJsonObject{{Root, m_mappings}}).toJson();
        if (AtomicFile::Write(m_fileName, bytes, why))
            return true;
    }
    if (error)
        *error = why;
    return false;
}
