/*
 * Runs the import command, which reads another tracker's file and writes its rows as one batch.
 * The encoding comes from --encoding or is detected. The format comes from --format, is implied
 * CSV by --map, or is detected from the file. For CSV, a saved mapping supplies the columns and
 * read options. A TimesheetImport collects the reader's rows into a preview, which is printed as
 * text at once or gathered into a JSON answer. The run then stops on unreadable rows or a dry run,
 * or writes the batch, and finish writes the single closing output.
 */
#include "cli/ImportCommand.h"

#include "cli/CommandArguments.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/ImportPreviewText.h"
#include "cli/NameMatch.h"
#include "cli/UsageError.h"
#include "data/DatabaseFailureText.h"
#include "data/EImportRefused.h"
#include "data/ImportMappingStore.h"
#include "data/TimesheetImport.h"
#include "dataset/DatabaseError.h"
#include "import/ImportFormatDetector.h"
#include "import/ImportFormats.h"
#include "import/ImportReader.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

// Option names used both when reading the arguments and in the spec, so the two stay the same.
const QString FormatOption = QStringLiteral("format");
const QString MapOption = QStringLiteral("map");
const QString EncodingOption = QStringLiteral("encoding");
const QString ClientOption = QStringLiteral("client");
// As long as a client's name may be.
constexpr qsizetype LongestClient = 100;

// The encodings --encoding accepts, in help order; Detect is only the default when the option is
// absent.
const TextEncoding Encodings[] = {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE,
                                  TextEncoding::Windows1252};

QStringList formatNames() {
    QStringList names;
    for (const ImportFormat format : ImportFormats::All())
        names << ImportFormats::Name(format);
    return names;
}

// Lower-cased for help and errors; encodingOf compares in any case, so "UTF-8" and "utf-8" both
// match.
QStringList encodingNames() {
    QStringList names;
    for (const TextEncoding encoding : Encodings)
        names << TextEncodings::name(encoding).toLower();
    return names;
}

// Without --encoding the reader detects the encoding itself.
TextEncoding encodingOf(const CommandArguments& arguments) {
    if (!arguments.has(EncodingOption))
        return TextEncoding::Detect;
    const QString given = arguments.value(EncodingOption);
    for (const TextEncoding encoding : Encodings) {
        if (given.compare(TextEncodings::name(encoding), Qt::CaseInsensitive) == 0)
            return encoding;
    }
    throw UsageError(QStringLiteral("--encoding: \"%1\" is no encoding; the encodings are %2")
                         .arg(given, encodingNames().join(QStringLiteral(", "))));
}

// Tail for errors: either how to save a first mapping, or the names already saved.
QString savedMappings(const ImportMappingStore& store) {
    const QStringList names = store.Names();
    return names.isEmpty()
               ? QStringLiteral("no mapping is saved yet: map the file's columns in "
                                "File > Import once and save the mapping by name")
               : QStringLiteral("the saved mappings are ") + names.join(QStringLiteral(", "));
}

// --format, else --map's CSV, else what the file's first bytes say.
ImportFormat formatOf(const CommandArguments& arguments, QFile& file, TextEncoding encoding) {
    // A given --format must be known. --map is then allowed only with csv, since only a CSV reads
    // through a mapping.
    if (arguments.has(FormatOption)) {
        const QString given = arguments.value(FormatOption);
        const ImportFormat format = ImportFormats::FromName(given);
        if (format == ImportFormat::Unknown)
            throw UsageError(QStringLiteral("--format: \"%1\" is no format; the formats are %2")
                                 .arg(given, formatNames().join(QStringLiteral(", "))));
        if (arguments.has(MapOption) && format != ImportFormat::Csv)
            throw UsageError(QStringLiteral("--map is for --format csv, a CSV of a layout of "
                                            "your own"));
        return format;
    }
    // --map alone implies CSV, without looking at the file.
    if (arguments.has(MapOption))
        return ImportFormat::Csv;
    const QString shown = QDir::toNativeSeparators(file.fileName());
    // An empty file fails before detection, with its own message.
    if (file.size() == 0)
        throw CommandFailure(QStringLiteral("%1 is empty: there is nothing to import").arg(shown));
    const ImportFormat format = ImportFormatDetector::detect(file, encoding);
    if (format == ImportFormat::Unknown)
        throw CommandFailure(QStringLiteral("%1 is of no format Quorvane imports; the formats are "
                                            "%2 (give --format when it is one of them)")
                                 .arg(shown, formatNames().join(QStringLiteral(", "))));
    // A detected CSV without --map cannot be read. The store is opened only to list the saved
    // mapping names in the message.
    if (format == ImportFormat::Csv)
        throw CommandFailure(QStringLiteral("%1 is a CSV file of no layout Quorvane knows: give "
                                            "--map with the name of a column mapping; %2")
                                 .arg(shown, savedMappings(ImportMappingStore())));
    return format;
}

// A store that failed to load is reported before any lookup. When no saved name is near the one
// given, the full list of saved mappings is added to the error.
ImportMapping mappingOf(const CommandArguments& arguments) {
    const ImportMappingStore store;
    if (!store.Failure().isEmpty())
        throw CommandFailure(store.Failure());
    const QString name = arguments.value(MapOption);
    if (const std::optional<ImportMapping> found = store.Find(name))
        return *found;
    QString why = NameMatch::NothingNamed(QStringLiteral("mapping"), name, store.Names());
    if (NameMatch::Near(name, store.Names()).isEmpty())
        why += QStringLiteral("; ") + savedMappings(store);
    throw CommandFailure(QStringLiteral("--map: ") + why);
}

// "1 row" for one, "%1 rows" otherwise, so 0 gives "0 rows".
QString rowsText(qint64 count) {
    return count == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(count);
}

// The JSON answer and text preview are made before any write. Every path after the preview ends
// through finish exactly once, so --json output is one document.
void runImport(const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
    const bool json = arguments.flag(QStringLiteral("json"));
    const bool dryRun = arguments.flag(QStringLiteral("dry-run"));
    ImportOptions options;
    options.encoding = encodingOf(arguments);
    // The FILE argument is resolved through the arguments before opening. The file stays open for
    // detection and reading.
    QFile file(arguments.path(arguments.argument(0)));
    if (!file.open(QIODevice::ReadOnly))
        throw CommandFailure(
            QStringLiteral("%1 cannot be read: %2")
                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    const ImportFormat format = formatOf(arguments, file, options.encoding);
    ImportMapping mapping;
    // Reached with CSV either through --map or through --format csv given alone; the latter is
    // refused here.
    if (format == ImportFormat::Csv) {
        if (!arguments.has(MapOption))
            throw UsageError(QStringLiteral("--format csv needs --map with the name of a column "
                                            "mapping"));
        mapping = mappingOf(arguments);
        if (arguments.has(EncodingOption))
            mapping.options.encoding = options.encoding;
        options = mapping.options;
    }

    // The import is labelled with the format's name and the file's path.
    TimesheetImport import(ImportFormats::Name(format), file.fileName());
    if (arguments.has(ClientOption)) {
        // The name is trimmed first, so "   " fails as empty. 1 to 100 characters count after
        // trimming.
        const QString client = arguments.value(ClientOption).trimmed();
        if (client.isEmpty() || client.size() > LongestClient)
            throw UsageError(
                QStringLiteral("--client needs a name of 1 to %1 characters").arg(LongestClient));
        import.setClientOfRowsWithout(client);
    }
    // Non-CSV formats get the mapping's default, empty columns.
    const std::unique_ptr<ImportReader> reader =
        ImportFormats::Reader(format, options, mapping.columns);
    // A reader failure stops the run before any preview is shown.
    if (!reader->read(file, import))
        throw CommandFailure(QStringLiteral("%1 Nothing was imported.").arg(reader->failure()));
    const ImportPreview& preview = import.preview();
    // The format's name is added to the preview's JSON. Later steps add imported and backup before
    // finish writes it.
    QJsonObject answer = ImportPreviewText::Json(preview);
    answer.insert(QStringLiteral("format"), ImportFormats::Name(format));
    // In text mode the preview is written at once. In JSON mode nothing is written until finish.
    if (!json)
        output.write(QString(QStringLiteral("Format: %1\n").arg(ImportFormats::Title(format)) +
                             ImportPreviewText::Text(preview))
                         .toUtf8());
    // In JSON mode finish writes the whole answer and ignores `said`. In text mode it writes
    // `said` as a closing line, or nothing when `said` is empty.
    const auto finish = [&](const QString& said) {
        if (json)
            output.write(QJsonDocument(answer).toJson(QJsonDocument::Indented));
        else if (!said.isEmpty())
            output.line(said);
    };

    // Any unreadable row stops the run unless --skip-bad is given. The preview listing those rows
    // has already been shown.
    if (preview.badRowCount > 0 && !arguments.flag(QStringLiteral("skip-bad"))) {
        finish(QString());
        throw CommandFailure(QStringLiteral("%1 cannot be read, so nothing was imported; "
                                            "--skip-bad imports the others")
                                 .arg(rowsText(preview.badRowCount)));
    }
    // A dry run stops after the bad-row check, so a dry run can still fail with status 1.
    if (dryRun) {
        finish(QStringLiteral("Nothing was written: this was a dry run."));
        return;
    }
    QString batch;
    try {
        // An empty batch means nothing new was written, for example when every row was imported
        // before.
        batch = import.write();
    } catch (const EImportRefused& refused) {
        finish(QString());
        throw CommandFailure(refused.message());
    } catch (const EDatabaseError& e) {
        // Written in one transaction: none of it stays.
        finish(QString());
        throw CommandFailure(QStringLiteral("Nothing was imported. ") +
                             DatabaseErrorText(e.message()));
    }
    // 0 when nothing was written, else the preview's count of new rows.
    answer.insert(QStringLiteral("imported"), batch.isEmpty() ? 0 : preview.newRows());
    answer.insert(QStringLiteral("backup"), import.backupFile());
    // With 3 rows imported before and none new, this prints "Nothing to import: 3 rows already
    // imported."
    if (batch.isEmpty())
        finish(preview.alreadyImported > 0
                   ? QStringLiteral("Nothing to import: %1 already imported.")
                         .arg(rowsText(preview.alreadyImported))
                   : QStringLiteral("Nothing to import."));
    else
        finish(
            QStringLiteral("Imported %1. The database as it was before is kept in %2.")
                .arg(rowsText(preview.newRows()), QDir::toNativeSeparators(import.backupFile())));
}

} // namespace

namespace ImportCommand {

// Takes exactly one FILE and needs the database; the format and encoding options list their
// accepted names as choices.
CommandSpec Spec() {
    return {
        QStringLiteral("import"),
        QStringLiteral("FILE"),
        1,
        1,
        QStringLiteral("Import another time tracker's export."),
        QStringLiteral(
            "Reads another time tracker's file as File > Import does, shows what it found and "
            "imports it as one batch, which the Imports page can remove as a whole. Clients, "
            "projects and categories are matched by name in any letter case, the others made. "
            "The preview tells the rows read, those imported before (left out: a file imported "
            "twice adds nothing the second time), the names made and matched, every row that "
            "cannot be read with its line and why, and the hours and amount of every client, "
            "to compare with the other tracker's own report. A row that cannot be read stops "
            "the import, with status 1, unless --skip-bad is given. A backup of the database "
            "is made before the first row is written.\n\n"
            "The format is told from the file. A CSV file of a layout of your own reads "
            "through a column mapping saved by name in the window's import.\n\n"
            "Example: quorvane import toggl-2025.csv --dry-run"),
        {{FormatOption, QStringLiteral("FORMAT"),
          QStringLiteral("the file's format, when it is not told right from the file"),
          formatNames()},
         {MapOption, QStringLiteral("NAME"),
          QStringLiteral("the saved column mapping of a CSV file of your own layout")},
         {EncodingOption, QStringLiteral("ENCODING"),
          QStringLiteral("the file's text encoding, when it is not told right from the file"),
          encodingNames()},
         {ClientOption, QStringLiteral("NAME"),
          QStringLiteral("the client of rows the file gives none (Timewarrior, KTimeTracker)")},
         {QStringLiteral("dry-run"), QString(), QStringLiteral("show the preview, write nothing")},
         {QStringLiteral("skip-bad"), QString(),
          QStringLiteral("import the rows that can be read, leaving out the others")},
         {QStringLiteral("json"), QString(), QStringLiteral("write the preview as JSON")}},
        CommandPlace::Database,
        runImport};
}

} // namespace ImportCommand
