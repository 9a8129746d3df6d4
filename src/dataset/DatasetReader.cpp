#include "dataset/DatasetReader.h"

#include "dataset/FirebirdSelect.h"

DatasetRowStore DatasetReader::read(const QSqlDatabase& db, const QString& sql,
                                    const QVariantMap& params) {
    return FirebirdSelect(db, sql, params).readRows();
}
