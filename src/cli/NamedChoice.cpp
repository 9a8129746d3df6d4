/*
 * Turns names a person typed into database records: clients, projects and task categories. Lookups
 * go through NameMatch::Find, and each ambiguity is refused with a CommandFailure that says what
 * tells the matches apart. Written and WrittenStart return a typed name spelled as stored, so that
 * later searches by stored text find it. column runs one query and collects one field from every
 * row.
 */
#include "cli/NamedChoice.h"

#include "base/TSQLFilter.h"
#include "cli/CommandFailure.h"
#include "cli/NameMatch.h"
#include "dataset/TClientDataset.h"
#include "timer/RateText.h"

namespace {

// Client names in the order their projects come, each once.
QStringList clientsOf(const QList<ProjectRow>& projects) {
    QStringList names;
    for (const ProjectRow& row : projects) {
        if (!names.contains(row.clientName))
            names << row.clientName;
    }
    return names;
}

// The names in the order given, each once.
QStringList distinct(QStringList names) {
    names.removeDuplicates();
    return names;
}

// Every row's value of `field` for the query, in the query's order.
QStringList column(const QString& sql, const QString& field) {
    TClientDataset rows;
    rows.setCommandText(sql);
    rows.open();
    QStringList names;
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.asString(field);
    return names;
}

// A typed name that stands for names written in more than one letter case.
[[noreturn]] void refuseCases(const QString& said, const QStringList& written) {
    throw CommandFailure(said + QStringLiteral(" in other letter cases: \"") +
                         written.join(QStringLiteral("\", \"")) +
                         QStringLiteral("\"; type it as it is written"));
}

QStringList projectNames(const QList<ProjectRow>& projects) {
    QStringList names;
    for (const ProjectRow& row : projects)
        names << row.projectName;
    return names;
}

} // namespace

namespace NamedChoice {

QList<ProjectRow> AllProjects() {
    TClientDataset projects;
    // Only projects with no parent (PR_PR empty or NULL) are listed, joined to their client, by
    // project name.
    projects.setCommandText(
        QStringLiteral("SELECT PR_PK, PR_CL, PR_NAME, PR_RATE, CL_NAME FROM PROJECT\n"
                       "  INNER JOIN CLIENT ON CL_PK = PR_CL\n"
                       "  WHERE ((PR_PR = '') OR (PR_PR IS NULL))\n"
                       "  ORDER BY PR_NAME"));
    projects.open();
    QList<ProjectRow> rows;
    for (projects.first(); !projects.eof(); projects.next()) {
        ProjectRow row;
        row.projectKey = projects.asString(QStringLiteral("PR_PK"));
        row.clientKey = projects.asString(QStringLiteral("PR_CL"));
        row.projectName = projects.asString(QStringLiteral("PR_NAME"));
        row.clientName = projects.asString(QStringLiteral("CL_NAME"));
        row.rateText = RateText::format(projects.asFloat(QStringLiteral("PR_RATE")));
        rows << row;
    }
    return rows;
}

QList<ProjectRow> OfClient(const QList<ProjectRow>& projects, const QString& client) {
    const QStringList clients = clientsOf(projects);
    // clientsOf holds each name once, so the found indices name distinct clients and a row is
    // added at most once. The rows keep the order of `projects`.
    const QList<int> found = NameMatch::Find(client, clients);
    if (found.isEmpty())
        throw CommandFailure(NameMatch::NothingNamed(QStringLiteral("client"), client, clients));
    QList<ProjectRow> rows;
    for (const ProjectRow& row : projects) {
        for (int index : found) {
            if (row.clientName == clients[index])
                rows << row;
        }
    }
    return rows;
}

ProjectRow Project(const QList<ProjectRow>& projects, const QString& project,
                   const QString& client) {
    // A named client is resolved first, so an unknown client fails before the project is looked
    // up.
    const QList<ProjectRow> candidates = client.isEmpty() ? projects : OfClient(projects, client);
    const QStringList names = projectNames(candidates);
    const QList<int> found = NameMatch::Find(project, names);
    if (found.isEmpty())
        throw CommandFailure(NameMatch::NothingNamed(
            QStringLiteral("project"), project, client.isEmpty() ? names : projectNames(projects)));
    if (found.size() == 1)
        return candidates[found.first()];
    QStringList clients;
    for (int index : found)
        clients << QLatin1Char('"') + candidates[index].clientName + QLatin1Char('"');
    clients.removeDuplicates();
    // Fewer distinct clients than matches means one client holds two such projects. For example,
    // matches for "Web" with clients "A" and "A" give one client for two projects, which --client
    // cannot tell apart.
    if (clients.size() < found.size())
        throw CommandFailure(QStringLiteral("%1 projects are named \"%2\" for the client %3; "
                                            "rename one of them to tell them apart")
                                 .arg(found.size())
                                 .arg(project, clients.join(QStringLiteral(", "))));
    throw CommandFailure(QStringLiteral("%1 projects are named \"%2\", for the clients %3; "
                                        "name the client with --client")
                             .arg(found.size())
                             .arg(project, clients.join(QStringLiteral(", "))));
}

QList<Category> TaskCategories() {
    // A dataset of its own: the shared one feeds the timer page's choice.
    TClientDataset categories;
    categories.setCommandText(
        QStringLiteral("SELECT CA_PK, CA_NAME FROM CATEGORIES ORDER BY CA_NAME"));
    categories.open();
    QList<Category> all;
    for (categories.first(); !categories.eof(); categories.next())
        all << Category{categories.asString(QStringLiteral("CA_PK")),
                        categories.asString(QStringLiteral("CA_NAME"))};
    return all;
}

// Unlike projects, categories have no second key to tell equal names apart, so any duplicate is
// refused.
Category TaskCategory(const QString& name) {
    const QList<Category> categories = TaskCategories();
    QStringList names;
    for (const Category& category : categories)
        names << category.name;
    const QList<int> found = NameMatch::Find(name, names);
    if (found.isEmpty())
        throw CommandFailure(NameMatch::NothingNamed(QStringLiteral("category"), name, names));
    if (found.size() > 1)
        throw CommandFailure(QStringLiteral("%1 categories are named \"%2\"; rename one of them "
                                            "to tell them apart")
                                 .arg(found.size())
                                 .arg(name));
    return categories[found.first()];
}

QStringList ClientNames() {
    return column(QStringLiteral("SELECT CL_NAME FROM CLIENT ORDER BY CL_NAME"),
                  QStringLiteral("CL_NAME"));
}

// A project name shared by several clients would appear once per client; distinct keeps the first.
QStringList ProjectNames(const QString& client) {
    if (client.isEmpty())
        return distinct(column(QStringLiteral("SELECT PR_NAME FROM PROJECT ORDER BY PR_NAME"),
                               QStringLiteral("PR_NAME")));
    return distinct(column(QStringLiteral("SELECT PR_NAME FROM PROJECT INNER JOIN CLIENT ON "
                                          "CL_PK = PR_CL WHERE CL_NAME = %1 ORDER BY PR_NAME")
                               .arg(TSQLFilter::Quoted(client)),
                           QStringLiteral("PR_NAME")));
}

QString Written(const QString& what, const QString& typed, const QStringList& names) {
    // A name holding "%" is returned untouched, without a lookup, because it is a pattern rather
    // than a name.
    if (typed.isEmpty() || typed.contains(QLatin1Char('%')))
        return typed;
    QStringList written;
    for (int index : NameMatch::Find(typed, names))
        written << names[index];
    // Exact matches are all the same text and collapse to one. Matches in other cases, like "Acme"
    // and "ACME", stay two and are refused.
    written = distinct(written);
    if (written.isEmpty())
        throw CommandFailure(NameMatch::NothingNamed(what, typed, names));
    if (written.size() > 1)
        refuseCases(QStringLiteral("%1 %2s are named \"%3\"").arg(written.size()).arg(what, typed),
                    written);
    return written.first();
}

QString WrittenStart(const QString& what, const QString& typed, const QStringList& names) {
    if (typed.isEmpty())
        return typed;
    // Collects the opening letters as each name spells them. For "ac" and names "Acme" and "Acorn"
    // this gives "Ac" once.
    const auto begins = [&names, &typed](Qt::CaseSensitivity cs) {
        QStringList starts;
        for (const QString& name : names) {
            if (name.startsWith(typed, cs))
                starts << name.left(typed.size());
        }
        return distinct(starts);
    };
    // One exact-case prefix is enough: the typed text already matches stored names as written.
    if (!begins(Qt::CaseSensitive).isEmpty())
        return typed;
    const QStringList written = begins(Qt::CaseInsensitive);
    if (written.size() > 1)
        refuseCases(QStringLiteral("%1 names begin with \"%2\"").arg(what, typed), written);
    if (written.isEmpty()) {
        QString text = QStringLiteral("no %1's name begins with \"%2\"").arg(what, typed);
        if (const QStringList near = NameMatch::Near(typed, names); !near.isEmpty())
            text += QStringLiteral("; did you mean \"") + near.join(QStringLiteral("\", \"")) +
                    QStringLiteral("\"?");
        throw CommandFailure(text);
    }
    return written.first();
}

} // namespace NamedChoice
