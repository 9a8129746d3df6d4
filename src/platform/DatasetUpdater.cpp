#include "platform/DatasetUpdater.h"

#include "platform/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

DatasetUpdater::DatasetUpdater(const QSqlDatabase& db, const QString& table,
                               const QString& keyField, const QList<TField>& fields)
    : m_db(db), m_table(table), m_fields(fields) {
    const QSqlRecord columns = m_db.record(table);
    for (int i = 0; i < fields.size(); ++i) {
        if (columns.contains(fields[i].name))
            m_columns << i;
        if (fields[i].name.compare(keyField, Qt::CaseInsensitive) == 0)
            m_key = i;
    }
    if (m_columns.isEmpty())
        throw EDatabaseError(QStringLiteral("Table unknown: %1").arg(table));
    if (m_key < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(keyField));
}

void DatasetUpdater::apply(const DatasetChange& change) {
    switch (change.kind) {
    case DatasetChange::Insert:
        insert(change.current);
        break;
    case DatasetChange::Modify:
        modify(change.original, change.current);
        break;
    case DatasetChange::Delete:
        remove(change.original);
        break;
    }
}

// A missing key would be stored as an empty text by the engine: refuse it here.
QVariant DatasetUpdater::keyOf(const DatasetRow& row) const {
    const QVariant key = row.value(m_key);
    if (key.isNull() || key.toString().isEmpty())
        throw EDatabaseError(QStringLiteral("The record has no value in its key field %1.")
                                 .arg(m_fields[m_key].name));
    return key;
}

void DatasetUpdater::insert(const DatasetRow& row) {
    keyOf(row);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i : std::as_const(m_columns)) {
        if (row[i].isNull())
            continue;
        names << m_fields[i].name;
        marks << QStringLiteral("?");
        values << DatasetField::toSqlValue(m_fields[i].type, row[i]);
    }
    run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(m_table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
        values, false);
}

void DatasetUpdater::modify(const DatasetRow& original, const DatasetRow& current) {
    QStringList sets;
    QVariantList values;
    for (int i : std::as_const(m_columns)) {
        if (current[i] == original[i] && current[i].isNull() == original[i].isNull())
            continue;
        sets << m_fields[i].name + QLatin1String(" = ?");
        values << DatasetField::toSqlValue(m_fields[i].type, current[i]);
    }
    if (sets.isEmpty())
        return;
    values << keyOf(original);
    run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(m_table, sets.join(QLatin1String(", ")), m_fields[m_key].name),
        values, true);
}

void DatasetUpdater::remove(const DatasetRow& original) {
    run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_fields[m_key].name),
        {keyOf(original)}, true);
}

void DatasetUpdater::run(const QString& sql, const QVariantList& values, bool mustTouchRow) {
    QSqlQuery query(m_db);
    if (!query.prepare(sql))
        throw EDatabaseError(query.lastError().text());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw EDatabaseError(query.lastError().text());
    if (mustTouchRow && query.numRowsAffected() == 0)
        throw EDatabaseError(
            QStringLiteral("The record was not found in %1; it may have been deleted.")
                .arg(m_table));
}
