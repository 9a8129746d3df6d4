/*
 * Fills a client's key and name from the row that was found.
 */
#include "edit/TClient.h"

#include <QSqlQuery>
#include <QVariant>

void TClient::LoadFromQuery(const QSqlQuery& query) {
    FKey = query.value(QStringLiteral("CL_PK")).toString();
    FName = query.value(QStringLiteral("CL_NAME")).toString();
}
