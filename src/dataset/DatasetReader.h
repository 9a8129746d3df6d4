#pragma once

#include "dataset/DatasetRowStore.h"
#include "dataset/FirebirdSelect.h"

#include <QSqlDatabase>
#include <QVariantMap>

// Runs one SELECT in a query of its own and takes all its rows into memory.
class DatasetReader {
public:
    // Throws EDatabaseError when the statement fails.
    static DatasetRowStore read(const QSqlDatabase& db, const QString& sql,
                                const QVariantMap& params,
                                FirebirdSelect::Blobs blobs = FirebirdSelect::Blobs::Eager);
};
