/*
 * Defines the "projects" and "categories" commands. Each prints one line per record, or with
 * --json an indented JSON array through writeJson. projectsOf chooses where projects come from.
 * With --all it uses every top-level project from the database; otherwise it uses the loader
 * driven by options->LoadProjects, as the timer does. A --client value then narrows that list.
 */
#include "cli/NameCommands.h"

#include "base/TProgramOptions.h"
#include "cli/CommandArguments.h"
#include "cli/CommandOutput.h"
#include "cli/NamedChoice.h"
#include "timer/ProjectLoader.h"
#include "timer/RateText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString ListJsonOption = QStringLiteral("json");

OptionSpec jsonArrayOption() {
    return {ListJsonOption, QString(), QStringLiteral("write a JSON array")};
}

void writeJson(CommandOutput& output, const QJsonArray& rows) {
    output.write(QJsonDocument(rows).toJson(QJsonDocument::Indented));
}

// NamedChoice::OfClient throws CommandFailure, listing near names, when --client matches no client
// of the chosen rows. So a client with no loaded projects is refused unless --all is given.
QList<ProjectRow> projectsOf(const CommandArguments& arguments) {
    const QList<ProjectRow> rows = arguments.flag(QStringLiteral("all"))
                                       ? NamedChoice::AllProjects()
                                       : ProjectLoader::load(options->LoadProjects);
    const QString client = arguments.value(QStringLiteral("client"));
    return client.isEmpty() ? rows : NamedChoice::OfClient(rows, client);
}

void listProjects(const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
    const QList<ProjectRow> rows = projectsOf(arguments);
    // Plain output is tab-separated, so a name holding a tab would make its line ambiguous; JSON
    // keeps the fields apart.
    if (!arguments.flag(ListJsonOption)) {
        for (const ProjectRow& row : rows)
            output.line(row.projectName + QLatin1Char('\t') + row.clientName);
        return;
    }
    QJsonArray json;
    for (const ProjectRow& row : rows)
        json.append(QJsonObject{{QStringLiteral("project"), row.projectName},
                                {QStringLiteral("client"), row.clientName},
                                {QStringLiteral("rate"), RateText::parse(row.rateText)}});
    writeJson(output, json);
}

void listCategories(const CommandArguments& arguments, CommandOutput& output,
                    const CommandContext&) {
    const QList<NamedChoice::Category> categories = NamedChoice::TaskCategories();
    if (!arguments.flag(ListJsonOption)) {
        for (const NamedChoice::Category& category : categories)
            output.line(category.name);
        return;
    }
    QJsonArray json;
    for (const NamedChoice::Category& category : categories)
        json.append(QJsonObject{{QStringLiteral("category"), category.name}});
    writeJson(output, json);
}

} // namespace

namespace NameCommands {

CommandSpec ProjectsSpec() {
    // The fields are positional in CommandSpec's order: name, an empty field, two zero counts, the
    // summary, the long help, the options, where the command runs, and the function that runs it.
    return {QStringLiteral("projects"),
            QString(),
            0,
            0,
            QStringLiteral("List the projects the timer offers, each with its client."),
            QStringLiteral("One line per project: its name, a tab and its client's name, in the "
                           "order of the timer's grid. With --json an array of objects with "
                           "project, client and rate."),
            {{QStringLiteral("client"), QStringLiteral("NAME"),
              QStringLiteral("the projects of this client only")},
             {QStringLiteral("all"), QString(),
              QStringLiteral("every project a timesheet can be added for (see add), also those "
                             "the timer leaves out")},
             jsonArrayOption()},
            CommandPlace::Database,
            listProjects};
}

// Takes only --json; the categories always come from the database, in name order.
CommandSpec CategoriesSpec() {
    return {QStringLiteral("categories"),
            QString(),
            0,
            0,
            QStringLiteral("List the task categories, one name a line."),
            QStringLiteral("With --json an array of objects with the category's name."),
            {jsonArrayOption()},
            CommandPlace::Database,
            listCategories};
}

} // namespace NameCommands
