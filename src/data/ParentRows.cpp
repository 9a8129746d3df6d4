/*
 * Looks up each parent key in its table and names the first one that is missing, the project
 * before the client. Require turns that name into an exception for callers that must not write.
 */
#include "data/ParentRows.h"

#include "data/TdmData.h"
#include "dataset/DatabaseError.h"

namespace {

bool missing(const QString& table, const QString& keyField, const QString& key) {
    // An empty key asks nothing and counts as present. Otherwise the parent is missing when the
    // select finds no row.
    return !key.isEmpty() &&
           !dmData->run(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :KEY").arg(table, keyField),
                        {{QStringLiteral("KEY"), key}});
}

} // namespace

namespace ParentRows {

QString Gone(const QString& projectKey, const QString& projectName, const QString& clientKey,
             const QString& clientName) {
    if (missing(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"), projectKey))
        return QStringLiteral("the project \"%1\"").arg(projectName);
    if (missing(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), clientKey))
        return QStringLiteral("the client \"%1\"").arg(clientName);
    return QString();
}

void Require(const QString& projectKey, const QString& projectName, const QString& clientKey,
             const QString& clientName) {
    if (const QString gone = Gone(projectKey, projectName, clientKey, clientName); !gone.isEmpty())
        throw EDatabaseError(QStringLiteral("Someone else deleted %1 meanwhile, so nothing can "
                                            "be recorded on it. Choose another, then save again.")
                                 .arg(gone));
}

} // namespace ParentRows
