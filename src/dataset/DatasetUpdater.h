#pragma once

#include "dataset/DatasetChange.h"

#include <QSqlDatabase>
#include <QStringList>

// Writes logged changes of a dataset to one table, row by row, by the table's key.
class DatasetUpdater {
public:
    DatasetUpdater(const QSqlDatabase& db, const QString& table, const QString& keyField,
                   const QList<TField>& fields);

    // Throws EDatabaseError when the database refuses the change.
    void apply(const DatasetChange& change);

private:
    void insert(const DatasetRow& row);
    void modify(const DatasetRow& original, const DatasetRow& current);
    void remove(const DatasetRow& original);
    QVariant sqlValue(int field, const QVariant& value) const;
    QVariant keyOf(const DatasetRow& row) const;
    void run(const QString& sql, const QVariantList& values, bool mustTouchRow);

    QSqlDatabase m_db;
    QString m_table;
    QList<TField> m_fields;
    QList<int> m_columns; // dataset fields that are columns of the table
    int m_key = -1;
};
