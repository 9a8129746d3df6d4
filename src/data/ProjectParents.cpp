/*
 * Queries the PROJECT table through the data module to offer, check and list parent projects.
 * Refusal uses Children to keep the tree one level deep, so each check reads the rows as they are
 * now.
 */
#include "data/ProjectParents.h"

#include "data/TdmData.h"

#include <QSqlQuery>

namespace ProjectParents {

namespace {

// A project with no parent may hold either NULL or an empty string in PR_PR; both count as top
// level.
const QString TopLevel = QStringLiteral("(PR_PR IS NULL OR PR_PR = '')");

} // namespace

QList<Choice> Choices(const QString& clientKey, const QString& projectKey) {
    QList<Choice> choices;
    // For a new project the key is empty, and PR_PK <> '' excludes nothing.
    dmData->run(QStringLiteral("SELECT PR_PK, PR_NAME FROM PROJECT WHERE PR_CL = :CL AND ") +
                    TopLevel + QStringLiteral(" AND PR_PK <> :PR ORDER BY PR_NAME"),
                {{QStringLiteral("CL"), clientKey}, {QStringLiteral("PR"), projectKey}},
                [&choices](const QSqlQuery& row) {
                    choices << Choice{row.value(0).toString(), row.value(1).toString()};
                });
    return choices;
}

QString Refusal(const QString& projectKey, const QString& clientKey, const QString& parentKey) {
    // The checks run in order and the first that fails gives the answer: self, deleted, other
    // client, parent is a sub-project, project has sub-projects. For example, placing A, which has
    // sub-project B, under C would put B two levels deep, so it is refused.
    if (parentKey.isEmpty())
        return QString();
    if (parentKey == projectKey)
        return QStringLiteral("A project cannot be its own parent project.");
    bool found = false;
    QString parentClient;
    QString grandParent;
    QString parentName;
    dmData->run(QStringLiteral("SELECT PR_CL, PR_PR, PR_NAME FROM PROJECT WHERE PR_PK = :PR"),
                {{QStringLiteral("PR"), parentKey}}, [&](const QSqlQuery& row) {
                    found = true;
                    parentClient = row.value(0).toString();
                    grandParent = row.value(1).toString();
                    parentName = row.value(2).toString();
                });
    if (!found)
        return QStringLiteral("The parent project has been deleted.");
    if (parentClient != clientKey)
        return QStringLiteral("The parent project must be a project of the same client.");
    if (!grandParent.isEmpty())
        return QStringLiteral("%1 is a sub-project itself: the parent project must be a "
                              "top-level project.")
            .arg(parentName);
    // A new project has no key, and so no sub-projects to look up.
    if (!projectKey.isEmpty() && !Children(projectKey).isEmpty())
        return QStringLiteral("This project has sub-projects of its own, so it cannot be a "
                              "sub-project.");
    return QString();
}

QStringList Children(const QString& projectKey) {
    QStringList keys;
    dmData->run(QStringLiteral("SELECT PR_PK FROM PROJECT WHERE PR_PR = :PR"),
                {{QStringLiteral("PR"), projectKey}},
                [&keys](const QSqlQuery& row) { keys << row.value(0).toString(); });
    return keys;
}

QHash<QString, QString> ParentNames() {
    QHash<QString, QString> names;
    // The inner join leaves out every project whose parent key matches no project.
    dmData->run(QStringLiteral("SELECT c.PR_PK, p.PR_NAME FROM PROJECT c "
                               "JOIN PROJECT p ON p.PR_PK = c.PR_PR"),
                {}, [&names](const QSqlQuery& row) {
                    names.insert(row.value(0).toString(), row.value(1).toString());
                });
    return names;
}

} // namespace ProjectParents
