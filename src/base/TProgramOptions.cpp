/*
 * Loads and saves the user's options as one XML element per option. The Properties table drives
 * both directions: it pairs each element name with a member pointer whose variant kind says how
 * the value converts. Save walks the table in order and writes the text that storedText gives.
 * Load reads every element's text through readOptionTexts, turns each into a setter with
 * setterFor, and applies the setters only after all of them are built. Folder options are stored
 * relative to the program folder. The StoredOptions functions use the same reader and table to
 * read another settings folder's file.
 */
#include "base/TProgramOptions.h"

#include "base/StoredOptions.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/ConvertError.h"
#include "platform/LoginName.h"
#include "platform/RunFolders.h"
#include "platform/WriteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <functional>
#include <optional>
#include <variant>

TProgramOptions* options = nullptr;

namespace {

using Text = QString TProgramOptions::*;
using Flag = bool TProgramOptions::*;
using Real = double TProgramOptions::*;
// A whole-number option, together with the value a missing element resets it to, such as 8 for
// ComboSize.
struct Number {
    int TProgramOptions::*member;
    int whenMissing;
};
struct Moment {
    TDateTime TProgramOptions::*member;
};
// A folder inside the program folder is stored relative to it, so that a copy
// of the program folder uses its own database, not the one it was copied from.
// A file that names no folder means the program folder's own, as at a first start.
struct Folder {
    QString TProgramOptions::*member;
    // Joined to the program folder, both for the constructor's default and by resolvedFolder when
    // the stored text is missing or empty.
    QLatin1String whenMissing;
};
using Member = std::variant<Text, Flag, Number, Real, Moment, Folder>;

struct Property {
    QLatin1String name;
    Member member;
};

// The file's elements, in this order. BaseDir is not stored.
const Property Properties[] = {
    {QLatin1String("AddressLine"), &TProgramOptions::AddressLine},
    {QLatin1String("AutoStop"), &TProgramOptions::AutoStop},
    {QLatin1String("AutoStopTime"), Moment{&TProgramOptions::AutoStopTime}},
    {QLatin1String("BackupLocation"),
     Folder{&TProgramOptions::BackupLocation, QLatin1String("backup/")}},
    {QLatin1String("BackupOnExit"), &TProgramOptions::BackupOnExit},
    {QLatin1String("BlankWhenZero"), &TProgramOptions::BlankWhenZero},
    {QLatin1String("BottomText"), &TProgramOptions::BottomText},
    {QLatin1String("CheckUpdates"), &TProgramOptions::CheckUpdates},
    {QLatin1String("ComboSize"), Number{&TProgramOptions::ComboSize, 8}},
    {QLatin1String("CompanyName"), &TProgramOptions::CompanyName},
    {QLatin1String("ConfirmExit"), &TProgramOptions::ConfirmExit},
    {QLatin1String("DataLocation"),
     Folder{&TProgramOptions::DataLocation, QLatin1String("database/")}},
    {QLatin1String("DatabaseServer"), &TProgramOptions::DatabaseServer},
    {QLatin1String("DatabaseUser"), &TProgramOptions::DatabaseUser},
    {QLatin1String("DefaultDuration"), Moment{&TProgramOptions::DefaultDuration}},
    {QLatin1String("DefaultRate"), &TProgramOptions::DefaultRate},
    {QLatin1String("ForceBackupBeforeDelete"), &TProgramOptions::ForceBackupBeforeDelete},
    {QLatin1String("AutoHideProjects"), &TProgramOptions::AutoHideProjects},
    {QLatin1String("LoadProjects"), &TProgramOptions::LoadProjects},
    {QLatin1String("LogoFileName"), &TProgramOptions::LogoFileName},
    {QLatin1String("NotesReminder"), &TProgramOptions::NotesReminder},
    {QLatin1String("ReportLocation"),
     Folder{&TProgramOptions::ReportLocation, QLatin1String("reports/")}},
    {QLatin1String("ShowErrorSummary"), &TProgramOptions::ShowErrorSummary},
    {QLatin1String("ShowTips"), &TProgramOptions::ShowTips},
    {QLatin1String("InvoiceNumberPattern"), &TProgramOptions::InvoiceNumberPattern},
    {QLatin1String("InvoiceTaxRate"), &TProgramOptions::InvoiceTaxRate},
    {QLatin1String("InvoiceTermsDays"), Number{&TProgramOptions::InvoiceTermsDays, 14}},
    {QLatin1String("InvoiceCurrency"), &TProgramOptions::InvoiceCurrency},
    {QLatin1String("PersonName"), &TProgramOptions::PersonName},
    {QLatin1String("SearchIgnoresCase"), &TProgramOptions::SearchIgnoresCase},
    {QLatin1String("SenderName"), &TProgramOptions::SenderName},
    {QLatin1String("SenderAddress"), &TProgramOptions::SenderAddress},
    {QLatin1String("SenderEmail"), &TProgramOptions::SenderEmail},
    {QLatin1String("SenderPhone"), &TProgramOptions::SenderPhone},
    {QLatin1String("SenderTaxNumber"), &TProgramOptions::SenderTaxNumber},
    {QLatin1String("BankAccountHolder"), &TProgramOptions::BankAccountHolder},
    {QLatin1String("BankAccount"), &TProgramOptions::BankAccount},
    {QLatin1String("BankCode"), &TProgramOptions::BankCode},
    {QLatin1String("PaymentNote"), &TProgramOptions::PaymentNote},
    {QLatin1String("DashboardFirst"), &TProgramOptions::DashboardFirst},
    {QLatin1String("LedClockAlways"), &TProgramOptions::LedClockAlways},
};

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

const QString TimeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// A folder as the program joins file names to it: clean, with one trailing slash
// (a folder typed by hand as "/srv/data" is not a prefix of "/srv/dataquorvanedb.fdb").
QString folderPath(const QString& path) {
    // cleanPath drops a trailing slash and folds "." and "..". So "/p/data", "/p/data/" and
    // "/p/./data" all become "/p/data/" and compare equal.
    return QDir::cleanPath(path) + QLatin1Char('/');
}

// 18:00:00.000 without whole days; 1900-01-01T06:00:00.000 or 1900-01-01 with them.
QString momentText(TDateTime value) {
    const QDate date = DateTime::toDate(value);
    const QTime time = DateTime::toTime(value);
    // The date part equals DateTime::epoch() when the value has no whole days, so only the time is
    // written.
    if (date == DateTime::epoch())
        return time.toString(TimeFormat);
    if (time.msecsSinceStartOfDay() == 0)
        return date.toString(DateFormat);
    return date.toString(DateFormat) + QLatin1Char('T') + time.toString(TimeFormat);
}

QTime timeFromText(const QString& text) {
    const QTime time = QTime::fromString(text, TimeFormat);
    // Accepts the time with or without milliseconds, so "18:00:00.000" and "18:00:00" both read as
    // 18:00.
    return time.isValid() ? time : QTime::fromString(text, QStringLiteral("HH:mm:ss"));
}

std::optional<TDateTime> momentFromText(const QString& text) {
    // Splitting at 'T' gives one part for a plain date or time and two parts for a date with a
    // time. A single part counts as a time only when it contains ':', and is then placed on the
    // epoch date. A date without a time is taken at midnight.
    const QStringList parts = text.split(QLatin1Char('T'));
    const bool timeOnly = parts.size() == 1 && text.contains(QLatin1Char(':'));
    const bool hasTime = parts.size() == 2 || timeOnly;
    if (parts.size() > 2)
        return std::nullopt;
    const QDate date = timeOnly ? DateTime::epoch() : QDate::fromString(parts[0], DateFormat);
    const QTime time = hasTime ? timeFromText(parts.last()) : QTime(0, 0);
    // An empty text splits into one empty part with no ':' and fails as a date. So an empty
    // element is an error, not zero.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return DateTime::fromDate(date) + DateTime::fromTime(time);
}

// The text an option is stored as; nothing for an empty text and a zero number.
std::optional<QString> storedText(const TProgramOptions& o, const Member& member) {
    return std::visit(
        Overloaded{
            [&](Text m) -> std::optional<QString> {
                // An empty text is left out of the file; Load resets a missing text to empty, so
                // reading it back gives the same value.
                return (o.*m).isEmpty() ? std::nullopt : std::optional(o.*m);
            },
            [&](Flag m) -> std::optional<QString> {
                // Flags are always written, as 1 or 0. Numbers are also always written, even 0,
                // because a missing ComboSize would read back as 8.
                return QString(QLatin1Char(o.*m ? '1' : '0'));
            },
            [&](Number n) -> std::optional<QString> { return QString::number(o.*n.member); },
            [&](Real m) -> std::optional<QString> {
                // Zero is left out because a missing value reads back as 0. Fifteen significant
                // digits write 0.1 as "0.1" rather than "0.10000000000000001".
                return o.*m == 0 ? std::nullopt : std::optional(QString::number(o.*m, 'g', 15));
            },
            [&](Moment m) -> std::optional<QString> {
                return o.*m.member == 0 ? std::nullopt : std::optional(momentText(o.*m.member));
            },
            [&](Folder f) -> std::optional<QString> {
                const QString& path = o.*f.member;
                if (path.isEmpty())
                    return std::nullopt;
                // The program folder itself is "./", so that a copy opens its own.
                if (folderPath(path) == folderPath(o.BaseDir))
                    return QStringLiteral("./");
                // Reached when the folder is not the program folder itself. That case was written
                // "./", which reads back as base + "./" and cleans to the program folder. Inside
                // the program folder the prefix is cut: with BaseDir "/p/", "/p/database/" is
                // written "database/". A folder elsewhere is written as an absolute path.
                if (path.startsWith(o.BaseDir))
                    return path.mid(o.BaseDir.size());
                return path;
            },
        },
        member);
}

// A folder option as stored, relative to the folder that holds the data.
QString resolvedFolder(const std::optional<QString>& text, QLatin1String whenMissing,
                       const QString& base) {
    // A missing or empty text takes the default subfolder. An absolute path is kept; a relative
    // one is joined to base, so "database/" with base "/p/" gives "/p/database/".
    const QString path = text.value_or(QString()).isEmpty() ? QString(whenMissing) : *text;
    return folderPath(QDir::isAbsolutePath(path) ? path : base + path);
}

using Setter = std::function<void(TProgramOptions&)>;

template <class T> Setter setTo(T TProgramOptions::*member, T value) {
    return [member, value](TProgramOptions& o) { o.*member = value; };
}

[[noreturn]] void invalidValue(const Property& p, const QString& text, const char* expected) {
    throw EConvertError(
        QStringLiteral("The option %1 in %2 holds \"%3\"; %4 is expected.")
            .arg(p.name, TProgramOptions::FileName(), text, QLatin1String(expected)));
}

// Converts an option's stored text now, so that a bad value leaves every
// option as it was, and says how to set it; a missing text resets the option.
Setter setterFor(const Property& p, const std::optional<QString>& text) {
    return std::visit(
        Overloaded{
            [&](Text m) { return setTo(m, text.value_or(QString())); },
            [&](Flag m) {
                if (!text)
                    return setTo(m, false);
                // Accepts 1, 0, true and false in any letter case and with surrounding spaces.
                // Anything else, including an empty element or "yes", throws.
                const QString t = text->trimmed().toLower();
                if (t != QLatin1String("1") && t != QLatin1String("0") &&
                    t != QLatin1String("true") && t != QLatin1String("false"))
                    invalidValue(p, *text, "1 or 0");
                return setTo(m, t == QLatin1String("1") || t == QLatin1String("true"));
            },
            [&](Number n) {
                bool ok = true;
                const int value = text ? text->trimmed().toInt(&ok) : n.whenMissing;
                if (!ok)
                    invalidValue(p, *text, "a whole number");
                return setTo(n.member, value);
            },
            [&](Real m) {
                bool ok = true;
                const double value = text ? text->trimmed().toDouble(&ok) : 0.0;
                // "nan" and "inf" read as numbers; no option means either.
                if (!ok || !std::isfinite(value))
                    invalidValue(p, *text, "a number with \".\" as the decimal separator");
                return setTo(m, value);
            },
            [&](Moment m) {
                const std::optional<TDateTime> value =
                    text ? momentFromText(text->trimmed()) : std::optional(0.0);
                if (!value)
                    invalidValue(p, *text, "a time (hh:mm:ss.zzz) or a date (yyyy-mm-dd)");
                return setTo(m.member, *value);
            },
            [&](Folder f) {
                // Folder options never throw. Any text is accepted and resolved against
                // DataFolder(), the same folder the constructor gives BaseDir.
                return setTo(f.member, resolvedFolder(text, f.whenMissing, DataFolder()));
            },
        },
        p.member);
}

// The texts of the options element by name, or nothing when the file cannot be
// read as XML or holds no options.
std::optional<QHash<QString, QString>> readOptionTexts(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement())
        return std::nullopt;
    // PropFormat="attr" on the root lets options also sit as attributes of the TProgramOptions
    // element. Attributes go in first, so a child element with the same name replaces the
    // attribute's value.
    const bool inAttributes =
        xml.attributes().value(QLatin1String("PropFormat")) == QLatin1String("attr");
    std::optional<QHash<QString, QString>> texts;
    while (xml.readNextStartElement()) {
        // Only the first TProgramOptions element is read. Every other element at this level,
        // including any later TProgramOptions, is skipped.
        if (texts || xml.name() != QLatin1String("TProgramOptions")) {
            xml.skipCurrentElement();
            continue;
        }
        texts.emplace();
        if (inAttributes) {
            for (const QXmlStreamAttribute& a : xml.attributes())
                texts->insert(a.name().toString(), a.value().toString());
        }
        while (xml.readNextStartElement())
            texts->insert(xml.name().toString(),
                          xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    // Reads to the end so that malformed XML anywhere in the file, even after the options, makes
    // the whole file count as unreadable.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return std::nullopt;
    return texts;
}

// One option's text in the options file of a settings folder.
std::optional<QString> storedOption(const QString& settingsFolder, QLatin1String name) {
    const std::optional<QHash<QString, QString>> texts =
        readOptionTexts(StoredOptions::FileNameIn(settingsFolder));
    if (!texts || !texts->contains(QString(name)))
        return std::nullopt;
    return texts->value(QString(name));
}

} // namespace

TProgramOptions::TProgramOptions() : BaseDir(DataFolder()) {
    // A person's own folders are made at their first start.
    QDir().mkpath(SettingsFolder());
    QDir().mkpath(DataFolder());
    for (const Property& p : Properties) {
        if (const auto* folder = std::get_if<Folder>(&p.member))
            this->*(folder->member) = BaseDir + folder->whenMissing;
    }
    // These defaults are set here rather than in the class. They last only while the file is
    // missing or damaged: loading a file that lacks these elements resets them to empty.
    BottomText = QStringLiteral("Printed with Quorvane Time Tracker Pro");
    LoadProjects = QStringLiteral("ACTIVE");
    // The defaults are in place before Load, so a damaged file, which Load leaves untouched in
    // memory, keeps them. A missing file is created from them.
    if (QFile::exists(FileName()))
        Load();
    else
        Save();
}

QString TProgramOptions::FileName() {
    return StoredOptions::FileNameIn(SettingsFolder());
}

namespace StoredOptions {

QString FileNameIn(const QString& settingsFolder) {
    return settingsFolder + QStringLiteral("quorvane.xml");
}

QString FolderIn(const QString& settingsFolder, const QString& dataFolder, Folder folder) {
    const QLatin1String name =
        folder == Folder::Data ? QLatin1String("DataLocation") : QLatin1String("BackupLocation");
    // Reads the option through the same file reader Load uses, so a missing or damaged file gives
    // the default folder.
    const std::optional<QString> text = storedOption(settingsFolder, name);
    // The default subfolder comes from the same table row Load uses. Both names are in Properties,
    // so the loop returns before reaching the empty result.
    for (const Property& p : Properties) {
        if (p.name == name)
            return resolvedFolder(text, std::get<::Folder>(p.member).whenMissing, dataFolder);
    }
    return QString();
}

QString ServerIn(const QString& settingsFolder) {
    // A missing option, or a file that cannot be read, gives the empty text, which means the file
    // database.
    return storedOption(settingsFolder, QLatin1String("DatabaseServer")).value_or(QString());
}

} // namespace StoredOptions

void TProgramOptions::Load() {
    const std::optional<QHash<QString, QString>> texts = readOptionTexts(FileName());
    // An unreadable file leaves every value as the constructor or an earlier Load set it. That
    // includes a file holding no TProgramOptions element.
    if (!texts) {
        // The settings in it (the data folder above all) are the person's own.
        const QString stem = FileName() + QStringLiteral(".damaged-") +
                             Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
        // A second failure within the same second finds the name taken and tries "-2", "-3" and so
        // on until a free name turns up.
        QString aside = stem;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = stem + QStringLiteral("-%1").arg(n);
        if (QFile::exists(FileName()) && QFile::rename(FileName(), aside))
            DamagedFileKeptAs = aside;
        return;
    }
    // Properties absent from the file still get a setter, built from nothing; that setter is what
    // resets a missing option.
    QList<Setter> setters;
    for (const Property& p : Properties) {
        const auto found = texts->constFind(QString(p.name));
        setters << setterFor(p, found == texts->cend() ? std::nullopt : std::optional(*found));
    }
    for (const Setter& set : setters)
        set(*this);
}

QString TProgramOptions::Person() const {
    const QString name = PersonName.trimmed();
    // A blank name falls back to the desktop login name. Either one is cut to PersonNameLength
    // (20), so a 25-character name keeps its first 20 characters.
    return (name.isEmpty() ? DesktopLoginName() : name).left(PersonNameLength);
}

void TProgramOptions::Save() const {
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("PropFormat"), QStringLiteral("node"));
    xml.writeStartElement(QStringLiteral("TProgramOptions"));
    for (const Property& p : Properties) {
        if (const std::optional<QString> text = storedText(*this, p.member))
            xml.writeTextElement(QString(p.name), *text);
    }
    xml.writeEndDocument();
    QString error;
    // The whole document is built in memory before AtomicFile writes it, and the error text
    // AtomicFile reports goes into the exception.
    if (!AtomicFile::Write(FileName(), document, error))
        throw EWriteError(QStringLiteral("Cannot write %1: %2").arg(FileName(), error));
}
