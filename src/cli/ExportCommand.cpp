/*
 * Runs the export command, which writes one list's rows to standard output or a file. The LIST
 * argument picks an entry of the export list table, and options that belong to other lists'
 * searches are refused. A format is chosen from the list exporter's formats plus JSON. A page for
 * the list is then built, its searches filled from the options, and its export source read. The
 * chosen fields of that source are rendered and written. The options' hide-completed setting is
 * put back afterwards, because a search from here can change it.
 */
#include "cli/ExportCommand.h"

#include "base/CommaText.h"
#include "base/TProgramOptions.h"
#include "cli/CommandArguments.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/ExportLists.h"
#include "cli/FormatChoice.h"
#include "cli/JsonListExport.h"
#include "cli/ListSearch.h"
#include "cli/NameMatch.h"
#include "cli/UsageError.h"
#include "lists/ExportFile.h"
#include "lists/ExportFormat.h"
#include "lists/ExportSheet.h"
#include "lists/TBaseListFrame.h"
#include "platform/Clock.h"
#include "platform/WriteError.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace {

// The exporter's file formats in their own order, with JSON added last, so a format's position
// here is also its position in formatNames.
std::vector<std::unique_ptr<ExportFormat>> formats() {
    std::vector<std::unique_ptr<ExportFormat>> all = ExportFileFormats();
    all.push_back(std::make_unique<JsonListExport>());
    return all;
}

// One name per format, in the vector's order, so the index FormatChoice::Chosen returns can index
// the same vector.
QStringList formatNames(const std::vector<std::unique_ptr<ExportFormat>>& all) {
    QList<std::pair<QString, QString>> pairs;
    for (const auto& format : all)
        pairs.append({format->name(), format->extension()});
    return FormatChoice::Names(pairs);
}

// Lookup ignores letter case; on no match the UsageError gives NameMatch's wording and then lists
// every list name.
const ExportList& listOf(const QString& name) {
    if (const ExportList* list = FindExportList(name))
        return *list;
    QStringList names;
    for (const ExportList& list : ExportLists())
        names << list.name;
    throw UsageError(NameMatch::NothingNamed(QStringLiteral("list"), name, names) +
                     QStringLiteral("; the lists are ") + names.join(QStringLiteral(", ")));
}

// Options of the other lists' searches mean nothing here.
void refuseOtherSearches(const ExportList& list, const CommandArguments& arguments) {
    // The command's own options. Any other given option must be a search of this list, so "export
    // clients --from DAY" fails because clients only has --client.
    const QStringList own = {QStringLiteral("fields"), QStringLiteral("format"),
                             QStringLiteral("out"), QStringLiteral("json"), QStringLiteral("help")};
    // Every given option is checked, including ones that carry no value.
    for (const QString& given : arguments.given()) {
        bool known = own.contains(given);
        for (const ListSearchOption& search : list.searches)
            known = known || search.option.name == given;
        if (!known)
            throw UsageError(
                QStringLiteral("the %1 list has no search --%2").arg(list.name, given));
    }
}

// Parallel lists: the caption at position i belongs to the field name at position i.
struct Fields {
    QStringList names;
    QStringList captions;
};

// --fields by name in any letter case or "all"; else the choice made last in
// the window; else every field.
Fields chosenFields(const ListExportSource& source, const CommandArguments& arguments) {
    // The source's offered names and captions are comma text, split here into parallel lists.
    const QStringList offered = FromCommaText(source.fieldNames);
    const QStringList captions = FromCommaText(source.captions);
    // --fields wins over the window's last choice, even when it names fewer fields.
    QStringList wanted = arguments.has(QStringLiteral("fields"))
                             ? FromCommaText(arguments.value(QStringLiteral("fields")))
                             : FromCommaText(source.lastChoice);
    // "all" counts only as the sole word, in any case. "--fields ALL" gives every offered field in
    // offered order, and so does an empty choice.
    if (wanted.isEmpty() ||
        (wanted.size() == 1 &&
         wanted.first().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0))
        wanted = offered;
    Fields fields;
    for (const QString& name : wanted) {
        // When a name matches more than one field, the first match is taken; the offered spelling
        // is written, not the typed one.
        const QList<int> found = NameMatch::Find(name, offered);
        if (found.isEmpty())
            throw UsageError(QStringLiteral("--fields: ") +
                             NameMatch::NothingNamed(QStringLiteral("field"), name, offered));
        // A field named twice is written twice; nothing here removes duplicates.
        fields.names << offered[found.first()];
        // value() gives an empty caption when the captions list is shorter than the names list.
        fields.captions << captions.value(found.first());
    }
    return fields;
}

// Order matters: the list and options are checked before a page is built, and the fields are
// checked before the empty-list test, so a wrong --fields fails even on an empty list.
void runExport(const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
    // The spec takes exactly one argument, so argument 0 is always the LIST.
    const ExportList& list = listOf(arguments.argument(0));
    refuseOtherSearches(list, arguments);
    const std::vector<std::unique_ptr<ExportFormat>> all = formats();
    const QStringList names = formatNames(all);
    // --json is a flag and --format takes a value; both together are refused, not ranked.
    const bool json = arguments.flag(QStringLiteral("json"));
    if (json && arguments.has(QStringLiteral("format")))
        throw UsageError(QStringLiteral("--json and --format ask for two formats"));
    // --json picks the format named "json", which is JSON's extension. Otherwise Chosen uses
    // --format, then the suffix of --out, then csv.
    const ExportFormat& format =
        *all.at(size_t(json ? names.indexOf(QStringLiteral("json"))
                            : FormatChoice::Chosen(arguments, names, QStringLiteral("csv"))));

    // The box that hides completed projects keeps its state in the options: a
    // search from here leaves them as they were.
    const bool hideProjects = options->AutoHideProjects;
    // The guard runs on every exit, including a thrown error. It restores the option and saves the
    // options only when a search changed it.
    const auto keepOption = qScopeGuard([hideProjects] {
        if (options->AutoHideProjects == hideProjects)
            return;
        options->AutoHideProjects = hideProjects;
        options->Save();
    });
    // The page is owned here and destroyed when the command returns.
    const std::unique_ptr<TBaseListFrame> page(list.create());
    // Fills the page's search controls from the given options before the rows are read.
    ListSearch::Apply(*page, list, arguments);
    // A snapshot of the searched page: its table, field names, captions, title and last field
    // choice.
    const ListExportSource source = page->ExportSource();
    const Fields fields = chosenFields(source, arguments);
    // An empty list gets a message instead of output. JSON is still rendered, so a script reading
    // --json always gets a document.
    if (source.table.rowCount() == 0 && format.extension() != QLatin1String("json")) {
        output.message(QStringLiteral("The list is empty: there is nothing to export."));
        return;
    }
    // The sheet is stamped with the time of the run.
    const ExportSheet sheet(source.table, fields.names, fields.captions, source.title,
                            Clock::nowDateTime());
    const QByteArray bytes = format.render(sheet);
    // Without --out the rendered bytes go to standard output unchanged.
    if (!arguments.has(QStringLiteral("out"))) {
        output.write(bytes);
        return;
    }
    try {
        // The --out path is resolved through the arguments. A write error becomes a CommandFailure
        // carrying its own message under a fixed first line.
        ExportSaveFile(arguments.path(arguments.value(QStringLiteral("out"))), bytes);
    } catch (const EWriteError& error) {
        throw CommandFailure(QStringLiteral("The list was not exported.\n") +
                             QString::fromUtf8(error.what()));
    }
}

// Each search option appears once, even when several lists share it (client, project, from,
// category, hide-completed). The first list's value name is kept, with a help line pointing to the
// list details.
QList<OptionSpec> exportOptions() {
    QList<OptionSpec> all;
    for (const ExportList& list : ExportLists()) {
        for (const ListSearchOption& search : list.searches) {
            const bool known = std::any_of(all.begin(), all.end(), [&search](const OptionSpec& o) {
                return o.name == search.option.name;
            });
            if (!known)
                all << OptionSpec{search.option.name, search.option.valueName,
                                  QStringLiteral("a search of the lists that have it, above")};
        }
    }
    // The command's own options come after the searches. --format lists its accepted names as
    // choices.
    all << OptionSpec{QStringLiteral("fields"), QStringLiteral("NAMES"),
                      QStringLiteral("the fields to write, by name, separated by commas, or "
                                     "\"all\"; by default those chosen last in the window")}
        << OptionSpec{QStringLiteral("format"), QStringLiteral("FORMAT"),
                      QStringLiteral("the format, by default the extension of --out, else csv"),
                      formatNames(formats())}
        << OptionSpec{QStringLiteral("out"), QStringLiteral("FILE"),
                      QStringLiteral("the file to write; by default standard output")}
        << OptionSpec{QStringLiteral("json"), QString(),
                      QStringLiteral("the same as --format json")};
    return all;
}

// Help text: a fixed paragraph, then each list as "  name (Title)" followed by its searches. A
// value name is shown only for options that take one.
QString details() {
    QString text = QStringLiteral(
        "Writes the rows of a list as the list's Export does: the same files, in the "
        "list's order, after the list's own searches. JSON has an object per row keyed by "
        "the field names, with days, times and lengths in ISO 8601.\n\nThe lists and their "
        "searches:");
    for (const ExportList& list : ExportLists()) {
        text += QStringLiteral("\n  %1 (%2)").arg(list.name, list.title);
        for (const ListSearchOption& search : list.searches)
            text += QStringLiteral("\n      --%1%2  %3")
                        .arg(search.option.name,
                             search.option.takesValue() ? QLatin1Char(' ') + search.option.valueName
                                                        : QString(),
                             search.option.help);
    }
    return text;
}

} // namespace

namespace ExportCommand {

// The command needs the database and takes exactly one argument; its options and details come from
// the list table.
CommandSpec Spec() {
    return {QStringLiteral("export"),
            QStringLiteral("LIST"),
            1,
            1,
            QStringLiteral("Export a list: timesheets, projects, clients, categories, expenses, "
                           "todos or files."),
            details(),
            exportOptions(),
            CommandPlace::Database,
            runExport};
}

} // namespace ExportCommand
