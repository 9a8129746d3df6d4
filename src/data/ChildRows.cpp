/*
 * Counts, for a project or a client, the rows of PROJECT, EXPENSES and FILESTORAGE that point at
 * it, and turns the counts into one translated phrase. Each count goes through dmData->run with
 * the key bound as :KEY, and its callback reads the single COUNT row. OfProject also fetches up to
 * three sub-project names in name order. OfClient counts the client's own rows plus those of any
 * project whose PR_CL is the client. inWords keeps only the non-zero parts and joins them.
 */
#include "data/ChildRows.h"

#include "data/TdmData.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Appended right after "EX_PR" or "FS_PR", so the condition reads "... OR EX_PR IN (...)" and
// reuses the same :KEY binding.
const QString OfClientsProjects =
    QStringLiteral(" IN (SELECT PR_PK FROM PROJECT WHERE PR_CL = :KEY)");

// Stays 0 when the query yields no row.
int count(const QString& table, const QString& condition, const QString& key) {
    int rows = 0;
    dmData->run(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition),
                {{QStringLiteral("KEY"), key}},
                [&rows](const QSqlQuery& row) { rows = row.value(0).toInt(); });
    return rows;
}

QString tr(const char* text) {
    return QCoreApplication::translate("ChildRows", text);
}

// The "one" text takes no number; the "many" text gets n as %1, so any further placeholder is left
// for the caller's arg.
QString counted(int n, const char* one, const char* many) {
    return n == 1 ? tr(one) : tr(many).arg(n);
}

// "3 expenses and 1 stored file", the sub-projects named first.
QString inWords(int subProjects, const QStringList& names, int expenses, int files) {
    QStringList parts;
    if (subProjects > 0) {
        QString shown = names.join(QStringLiteral(", "));
        // names holds at most three, so five sub-projects show as "A, B, C, …".
        if (subProjects > names.size())
            shown += QStringLiteral(", …");
        // For one sub-project, .arg(shown) fills %1; for several, counted has already put the
        // count in %1, so shown fills %2.
        parts << counted(subProjects, "1 sub-project (%1)", "%1 sub-projects (%2)").arg(shown);
    }
    if (expenses > 0)
        parts << counted(expenses, "1 expense", "%1 expenses");
    if (files > 0)
        parts << counted(files, "1 stored file", "%1 stored files");
    // With no parts this returns the empty text; with one part, that part alone.
    if (parts.size() < 2)
        return parts.join(QString());
    // With three parts this gives "1 sub-project (A), 2 expenses and 1 stored file".
    const QString last = parts.takeLast();
    return tr("%1 and %2").arg(parts.join(QStringLiteral(", ")), last);
}

} // namespace

namespace ChildRows {

QString OfProject(const QString& projectKey) {
    QStringList names;
    dmData->run(QStringLiteral("SELECT FIRST 3 PR_NAME FROM PROJECT WHERE PR_PR = :KEY "
                               "ORDER BY PR_NAME"),
                {{QStringLiteral("KEY"), projectKey}},
                [&names](const QSqlQuery& row) { names << row.value(0).toString(); });
    return inWords(
        count(QStringLiteral("PROJECT"), QStringLiteral("PR_PR = :KEY"), projectKey), names,
        count(QStringLiteral("EXPENSES"), QStringLiteral("EX_PR = :KEY"), projectKey),
        count(QStringLiteral("FILESTORAGE"), QStringLiteral("FS_PR = :KEY"), projectKey));
}

QString OfClient(const QString& clientKey) {
    return inWords(0, {},
                   count(QStringLiteral("EXPENSES"),
                         QStringLiteral("EX_CL = :KEY OR EX_PR") + OfClientsProjects, clientKey),
                   count(QStringLiteral("FILESTORAGE"),
                         QStringLiteral("FS_CL = :KEY OR FS_PR") + OfClientsProjects, clientKey));
}

} // namespace ChildRows
