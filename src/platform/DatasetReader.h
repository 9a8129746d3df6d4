#pragma once

#include "platform/DatasetField.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>
#include <QVector>

using DatasetRow = QVector<QVariant>;

// Runs one SELECT in a query of its own and takes all its rows into memory.
class DatasetReader {
public:
    // Throws EDatabaseError when the statement fails.
    static void read(const QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                     QList<TField>& fields, QVector<DatasetRow>& rows);
};
