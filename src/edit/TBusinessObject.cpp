/*
 * Runs a select built by a filter on the subclass's table and key column, forward only, and lets
 * the subclass fill its fields from the first row.
 */
#include "edit/TBusinessObject.h"

#include "base/TSQLFilter.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

bool TBusinessObject::FindByKey(const QString& Key) {
    TSQLFilter filter(GetTableName());
    filter.AddEquals(GetKeyField(), Key, false, QString());
    QSqlQuery query(dmData->Connection()); // freed on every way out, ending its snapshot
    query.setForwardOnly(true);
    if (!query.prepare(filter.GetSelectSQL()) || !query.exec())
        throw EDatabaseError(query.lastError().text());
    if (!query.next())
        return false;
    LoadFromQuery(query);
    return true;
}
