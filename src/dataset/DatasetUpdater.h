#pragma once

#include "dataset/DatasetChange.h"
#include "dataset/RowStamp.h"

#include <QSqlDatabase>
#include <QStringList>

// Writes logged changes of a dataset to one table, row by row, by the table's key.
// With a row stamp, a change or delete applies only to the row as it was read.
class DatasetUpdater {
public:
    DatasetUpdater(const QSqlDatabase& db, const QString& table, const QString& keyField,
                   const QList<TField>& fields, const RowStamp& stamp = {});

    // Throws EDatabaseError when the database refuses the change, and
    // ERecordConflict when someone else changed, deleted or holds the row.
    void apply(const DatasetChange& change);
    // Takes the row as read for the caller's transaction, so that what the
    // transaction does next to it and its rows meets no one else's change.
    // Throws as apply does.
    void lock(const DatasetRow& original);

private:
    void insert(const DatasetRow& row);
    void modify(const DatasetRow& original, const DatasetRow& current);
    void remove(const DatasetRow& original);
    QVariant sqlValue(int field, const QVariant& value) const;
    QVariant keyOf(const DatasetRow& row) const;
    // The key, and the stamp as read when there is one, that find the row as read.
    QString rowAsRead(const DatasetRow& original, QVariantList& values) const;
    void run(const QString& sql, const QVariantList& values, const DatasetRow* original);
    [[noreturn]] void throwConflict(const DatasetRow& original) const;

    QSqlDatabase m_db;
    QString m_table;
    QList<TField> m_fields;
    QList<int> m_columns; // dataset fields that are columns of the table
    int m_key = -1;
    int m_stamp = -1; // in m_fields; -1 without a stamp
    QString m_userColumn;
};
