/*
 * Reads the database's own tables, their columns and all index names with one UNION statement run
 * through the given Query, and sorts each row into one of three sets by its first value. After
 * construction every check is a set lookup and no further statement runs.
 */
#include "data/SchemaCatalogue.h"

namespace {

QString columnKey(const QString& table, const QString& column) {
    return table + QLatin1Char('.') + column;
}

} // namespace

QString SchemaCatalogue::Statement() {
    // TRIM strips the blanks that the catalogue's fixed-width name columns are padded with, so the
    // sets hold names as callers write them.
    return QStringLiteral(
        "SELECT 'T', TRIM(RDB$RELATION_NAME), '' FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0\r\n"
        "UNION ALL\r\n"
        "SELECT 'C', TRIM(f.RDB$RELATION_NAME), TRIM(f.RDB$FIELD_NAME)\r\n"
        "FROM RDB$RELATION_FIELDS f\r\n"
        "INNER JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME\r\n"
        "WHERE r.RDB$SYSTEM_FLAG = 0\r\n"
        "UNION ALL\r\n"
        "SELECT 'I', TRIM(RDB$INDEX_NAME), '' FROM RDB$INDICES");
}

QString SchemaCatalogue::IndexOf(const QString& statement) {
    // Example: for CREATE UNIQUE INDEX IX_TAGS_NAME ON TAGS COMPUTED BY (...), the text before the
    // first " ON " ends in IX_TAGS_NAME, and that last word is the name returned.
    return statement.section(QLatin1String(" ON "), 0, 0).section(QLatin1Char(' '), -1);
}

SchemaCatalogue::SchemaCatalogue(const Query& query) {
    const QList<QVariantList> rows = query(Statement());
    for (const QVariantList& row : rows) {
        // A one-letter literal comes back padded to the width of its UTF-8 bytes.
        const QString kind = row.value(0).toString().trimmed();
        const QString name = row.value(1).toString();
        if (kind == QLatin1String("T"))
            m_tables.insert(name);
        else if (kind == QLatin1String("C"))
            m_columns.insert(columnKey(name, row.value(2).toString()));
        else
            m_indexes.insert(name);
    }
}

bool SchemaCatalogue::hasTable(const QString& table) const {
    return m_tables.contains(table);
}

bool SchemaCatalogue::hasColumn(const QString& table, const QString& column) const {
    return m_columns.contains(columnKey(table, column));
}

bool SchemaCatalogue::hasIndexesOf(const QStringList& statements) const {
    // An empty list of statements passes.
    for (const QString& statement : statements)
        if (!m_indexes.contains(IndexOf(statement)))
            return false;
    return true;
}
