/*
 * Fills a project's key and name from the current row of a query.
 */
#include "edit/TProject.h"

#include <QSqlQuery>
#include <QVariant>

void TProject::LoadFromQuery(const QSqlQuery& query) {
    FKey = query.value(QStringLiteral("PR_PK")).toString();
    FName = query.value(QStringLiteral("PR_NAME")).toString();
}
