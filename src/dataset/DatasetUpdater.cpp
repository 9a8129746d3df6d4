/*
 * Turns each logged change into one parameterised INSERT, UPDATE or DELETE on the table and hands
 * it to run, which prepares it, binds the values by position, executes it inside a BoundedWrite
 * and commits. The constructor fixes which dataset fields are table columns, which one is the key
 * and which the stamp, and the statements use only those. UPDATE, DELETE and lock find the row
 * through rowAsRead. When such a statement finds no row, or the engine reports its update
 * conflict, throwConflict reads what the table now holds for the key and throws an ERecordConflict
 * that says so.
 */
#include "dataset/DatasetUpdater.h"

#include "dataset/BoundedWrite.h"
#include "dataset/DatabaseError.h"
#include "dataset/ERecordConflict.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

DatasetUpdater::DatasetUpdater(const QSqlDatabase& db, const QString& table,
                               const QString& keyField, const QList<TField>& fields,
                               const RowStamp& stamp)
    : m_db(db), m_table(table), m_fields(fields) {
    // Only fields that the table reports as columns are ever written; the other dataset fields
    // never appear in a statement.
    const QSqlRecord columns = m_db.record(table);
    for (int i = 0; i < fields.size(); ++i) {
        if (columns.contains(fields[i].name))
            m_columns << i;
        // The key is looked up among all fields by name, ignoring case, whether or not the table
        // reports it as a column.
        if (fields[i].name.compare(keyField, Qt::CaseInsensitive) == 0)
            m_key = i;
        // A stamp counts only when one is named and it is a column of the table; without it, rows
        // are found by their key alone.
        if (!stamp.stampField.isEmpty() &&
            fields[i].name.compare(stamp.stampField, Qt::CaseInsensitive) == 0 &&
            columns.contains(fields[i].name))
            m_stamp = i;
    }
    if (!stamp.userField.isEmpty() && columns.contains(stamp.userField))
        m_userColumn = stamp.userField;
    // The driver drops the engine's reason (a full disk, a lost connection) and
    // gives no columns: a table that is there reads the same as one that is not.
    if (m_columns.isEmpty())
        throw EDatabaseError(
            QStringLiteral("The columns of the table %1 could not be read from the database.")
                .arg(table));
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

// A date-time below zero with a time of day cannot be bound without losing its
// sign (-30 seconds would be stored as +30 seconds): refuse it rather than store it.
QVariant DatasetUpdater::sqlValue(int field, const QVariant& value) const {
    const TField& f = m_fields[field];
    const bool dateTime =
        f.type == FieldType::Date || f.type == FieldType::Time || f.type == FieldType::DateTime;
    if (dateTime && !value.isNull()) {
        const double days = value.toDouble();
        // For example, -0.5 days has a floor of -1 and is refused, while -2.0 days, a whole count
        // of days, passes.
        if (days < 0 && days != std::floor(days))
            throw EDatabaseError(
                QStringLiteral("The value %1 of field %2 is below zero and cannot be stored.")
                    .arg(days)
                    .arg(f.name));
    }
    return DatasetField::toSqlValue(f.type, value);
}

// A missing key would be stored as an empty text by the engine: refuse it here.
QVariant DatasetUpdater::keyOf(const DatasetRow& row) const {
    const QVariant key = row.value(m_key);
    // Both a null and a value whose text is empty are refused, so a key of empty text is never
    // written or searched for.
    if (key.isNull() || key.toString().isEmpty())
        throw EDatabaseError(QStringLiteral("The record has no value in its key field %1.")
                                 .arg(m_fields[m_key].name));
    return key;
}

void DatasetUpdater::insert(const DatasetRow& row) {
    // Called only for its check: an insert without a key throws before any statement is built.
    keyOf(row);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i : std::as_const(m_columns)) {
        // Null cells are left out of the column list, so the statement names only the columns that
        // are given a value.
        if (row[i].isNull())
            continue;
        names << m_fields[i].name;
        marks << QStringLiteral("?");
        values << sqlValue(i, row[i]);
    }
    run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(m_table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
        values, nullptr);
}

void DatasetUpdater::modify(const DatasetRow& original, const DatasetRow& current) {
    QStringList sets;
    QVariantList values;
    for (int i : std::as_const(m_columns)) {
        // A cell is skipped only when it equals the original and has the same nullness, so a
        // change between null and a value that compares equal to it is still written.
        if (current[i] == original[i] && current[i].isNull() == original[i].isNull())
            continue;
        sets << m_fields[i].name + QLatin1String(" = ?");
        values << sqlValue(i, current[i]);
    }
    // Nothing changed: no statement runs, so the row is not checked against the table either.
    if (sets.isEmpty())
        return;
    // The key and the stamp are appended after the SET values, which matches the order of the
    // placeholders in the finished statement.
    const QString where = rowAsRead(original, values);
    run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(m_table, sets.join(QLatin1String(", ")), where),
        values, &original);
}

void DatasetUpdater::remove(const DatasetRow& original) {
    QVariantList values;
    const QString where = rowAsRead(original, values);
    run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where), values, &original);
}

void DatasetUpdater::lock(const DatasetRow& original) {
    QVariantList values;
    const QString where = rowAsRead(original, values);
    const QString key = m_fields[m_key].name;
    // Setting the key to itself changes nothing but makes the statement touch the row as read. A
    // row that is missing or has changed shows as no rows affected and ends in a conflict.
    run(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(m_table, key, where), values,
        &original);
}

QString DatasetUpdater::rowAsRead(const DatasetRow& original, QVariantList& values) const {
    // The key always comes first in values and the stamp second, in the order of their
    // placeholders in the WHERE text.
    values << keyOf(original);
    QString where = m_fields[m_key].name + QLatin1String(" = ?");
    if (m_stamp < 0)
        return where;
    // Rows from before stamps were kept have none: NULL must match NULL.
    values << sqlValue(m_stamp, original[m_stamp]);
    return where + QStringLiteral(" AND %1 IS NOT DISTINCT FROM ?").arg(m_fields[m_stamp].name);
}

// original: the row as read, for a statement that must find it.
void DatasetUpdater::run(const QString& sql, const QVariantList& values,
                         const DatasetRow* original) {
    BoundedWrite write(m_db);
    {
        QSqlQuery query(m_db);
        if (!query.prepare(sql))
            throw EDatabaseError(query.lastError().text());
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!write.exec(query)) {
            if (write.expired())
                throw ERecordConflict(ERecordConflict::Reason::Held);
            // The engine's update conflict: a change committed after this
            // transaction began.
            if (original && query.lastError().nativeErrorCode() == QLatin1String("-913"))
                throwConflict(*original);
            throw EDatabaseError(query.lastError().text());
        }
        // Only a statement that must find a row makes this check: an insert passes null and never
        // reports a conflict.
        if (original && query.numRowsAffected() == 0)
            throwConflict(*original);
    }
    write.commit();
}

// Tells what became of the row, as far as the table keeps it.
void DatasetUpdater::throwConflict(const DatasetRow& original) const {
    QStringList columns{m_fields[m_key].name};
    // These are positions in the select list. With a stamp and a user column the list is key,
    // stamp, user, so stampAt is 1 and userAt is 2; without a stamp the user column is at 1.
    const int stampAt = m_stamp < 0 ? -1 : int(columns.size());
    if (m_stamp >= 0)
        columns << m_fields[m_stamp].name;
    const int userAt = m_userColumn.isEmpty() ? -1 : int(columns.size());
    if (userAt >= 0)
        columns << m_userColumn;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(columns.join(QLatin1String(", ")), m_table, m_fields[m_key].name));
    query.bindValue(0, keyOf(original));
    if (!query.exec())
        throw EDatabaseError(query.lastError().text());
    // No row has the key any more, so the row was deleted.
    if (!query.next())
        throw ERecordConflict(ERecordConflict::Reason::Deleted);
    QVariant stamp;
    QString changedAt;
    // The stamp is kept both normalised, for currentStamp, and as display text for the message;
    // the owner's name is trimmed of blanks.
    if (stampAt >= 0) {
        stamp = DatasetField::normalised(m_fields[m_stamp].type, query.value(stampAt));
        changedAt = DatasetField::displayText(m_fields[m_stamp].type, stamp);
    }
    const QString owner = userAt < 0 ? QString() : query.value(userAt).toString().trimmed();
    throw ERecordConflict(ERecordConflict::Reason::Changed, changedAt, owner, stamp);
}
