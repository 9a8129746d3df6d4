#include "dataset/DatasetReader.h"

DatasetRowStore DatasetReader::read(const QSqlDatabase& db, const QString& sql,
                                    const QVariantMap& params, FirebirdSelect::Blobs blobs) {
    // Hands the work to a temporary FirebirdSelect and returns every row it read.
    return FirebirdSelect(db, sql, params, blobs).readRows();
}
