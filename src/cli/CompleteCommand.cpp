/*
 * Answers the shell's completion: from the words typed after "quorvane", the last one unfinished,
 * it prints each candidate that starts with that word, once each. candidates picks the kind of
 * word from what comes before it: a command name, the value of an option that takes one, an option
 * name or the command's arguments. The names come from ProjectLoader, NamedChoice,
 * ImportMappingStore, InvoiceStore and the export lists.
 */
#include "cli/CompleteCommand.h"

#include "base/TProgramOptions.h"
#include "cli/CommandArguments.h"
#include "cli/CommandOutput.h"
#include "cli/Commands.h"
#include "cli/ExportLists.h"
#include "cli/InvoiceCommand.h"
#include "cli/NamedChoice.h"
#include "data/ImportMappingStore.h"
#include "invoices/InvoiceStore.h"
#include "timer/ProjectLoader.h"

namespace {

QStringList commandNames() {
    QStringList names;
    for (const CommandSpec& spec : Commands())
        names << spec.name;
    return names;
}

// The projects the command takes: the timer's for start, else every one.
QList<ProjectRow> projectsFor(const CommandSpec& command) {
    // Example: "start --project" offers ProjectLoader's projects from options->LoadProjects, while
    // "add --project" offers NamedChoice::AllProjects().
    return command.name == QLatin1String("start") ? ProjectLoader::load(options->LoadProjects)
                                                  : NamedChoice::AllProjects();
}

QStringList projectNames(const CommandSpec& command) {
    QStringList names;
    for (const ProjectRow& row : projectsFor(command))
        names << row.projectName;
    return names;
}

QStringList clientNames(const CommandSpec& command) {
    QStringList names;
    // Many projects can share a client, so names may repeat here; runComplete drops the repeats.
    for (const ProjectRow& row : projectsFor(command))
        names << row.clientName;
    return names;
}

QStringList categoryNames() {
    QStringList names;
    for (const NamedChoice::Category& category : NamedChoice::TaskCategories())
        names << category.name;
    return names;
}

bool takesTaskCategory(const CommandSpec& command) {
    return command.name == QLatin1String("start") || command.name == QLatin1String("add");
}

QStringList optionValues(const CommandSpec& command, const OptionSpec& option) {
    if (!option.choices.isEmpty())
        return option.choices;
    if (option.name == QLatin1String("project"))
        return projectNames(command);
    if (option.name == QLatin1String("client"))
        return clientNames(command);
    // Only start and add take --category as a task category; for any other command it offers
    // nothing unless the option lists choices.
    if (option.name == QLatin1String("category") && takesTaskCategory(command))
        return categoryNames();
    if (option.name == QLatin1String("map"))
        return ImportMappingStore().Names();
    return {};
}

QStringList optionNames(const CommandSpec& command) {
    QStringList names{QStringLiteral("--help")};
    for (const OptionSpec& option : command.options)
        names << QStringLiteral("--") + option.name;
    return names;
}

// After "invoice": the actions, then the numbers for those that take one.
QStringList invoiceArguments(const QStringList& before) {
    // before.value(1) is the word typed after "invoice", empty while none is. Numbers come from
    // InvoiceStore for an action that takes one.
    if (!InvoiceCommand::TakesNumber(before.value(1)))
        return before.size() > 1 ? QStringList() : InvoiceCommand::Actions();
    QStringList numbers;
    for (const InvoiceStore::Summary& invoice : InvoiceStore::Summaries())
        numbers << invoice.number;
    return numbers;
}

QStringList argumentValues(const CommandSpec& command, const QStringList& before) {
    if (command.name == QLatin1String("invoice"))
        return invoiceArguments(before);
    if (command.name == QLatin1String("export")) {
        QStringList names;
        for (const ExportList& list : ExportLists())
            names << list.name;
        return names;
    }
    if (command.name == QLatin1String("help"))
        return commandNames();
    if (command.name == QLatin1String("start") || command.name == QLatin1String("add"))
        return projectNames(command);
    return {};
}

QStringList candidates(const QStringList& before, const QString& current) {
    if (before.isEmpty())
        return commandNames();
    const CommandSpec* command = FindCommand(before.first());
    if (!command)
        return {};
    // Only a word after the command's name can be an option waiting for its value; for "start
    // --project" it is "--project".
    const QString previous = before.size() > 1 ? before.last() : QString();
    // A flag, an unknown option or a "--name=value" word falls through to the cases below.
    if (previous.startsWith(QLatin1String("--"))) {
        if (const OptionSpec* option = command->option(previous.mid(2));
            option && option->takesValue())
            return optionValues(*command, *option);
    }
    // A current word starting with "-" gets the option names, with --help always first.
    if (current.startsWith(QLatin1Char('-')))
        return optionNames(*command);
    return argumentValues(*command, before);
}

void runComplete(const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
    const QStringList words = arguments.arguments();
    // Parse requires at least one argument, so words is never empty here. An empty last word, for
    // a new word, matches every candidate.
    const QString current = words.last();
    QStringList found;
    // Example: "complete -- start --project Al" gives the arguments start, --project and Al, since
    // "--" ended the options. before is start and --project, and the projects whose names begin
    // with "Al" are printed.
    for (const QString& candidate : candidates(words.mid(0, words.size() - 1), current)) {
        // The match is case-sensitive, and found keeps the order of first appearance.
        if (candidate.startsWith(current) && !found.contains(candidate))
            found << candidate;
    }
    for (const QString& candidate : found)
        output.line(candidate);
}

} // namespace

namespace CompleteCommand {

CommandSpec Spec() {
    return {QStringLiteral("complete"),
            QStringLiteral("-- WORD..."),
            1,
            1000,
            QStringLiteral("Tell what may be typed next, for the shell's completion."),
            QStringLiteral("The words are a command line after \"quorvane\", the last one being "
                           "typed (empty when a new word begins); one candidate a line. Nothing "
                           "for a file name: the shell completes those itself. "
                           "share/quorvane-completion.bash uses it."),
            {},
            CommandPlace::Database,
            runComplete};
}

} // namespace CompleteCommand
