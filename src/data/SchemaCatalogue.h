#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The database's own tables and columns and every index name, read in one
// statement. Asking the catalogue one name at a time costs a transaction a
// name, and on a file each transaction writes its header page to the disk:
// forty of them made the start take a fifth of a second longer.
class SchemaCatalogue {
public:
    // Runs one statement and gives back the rows it returned; throws on failure.
    using Query = std::function<QList<QVariantList>(const QString& sql)>;

    explicit SchemaCatalogue(const Query& query);
    // The one statement it reads the catalogue with.
    static QString Statement();
    // The index a "CREATE [UNIQUE] INDEX IX_NAME ON ..." statement makes.
    static QString IndexOf(const QString& statement);

    bool hasTable(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    // Whether the indexes the statements ("CREATE [UNIQUE] INDEX IX_NAME ON ...") make are
    // all there.
    bool hasIndexesOf(const QStringList& statements) const;

private:
    QSet<QString> m_tables;
    QSet<QString> m_columns; // "TABLE.COLUMN"
    QSet<QString> m_indexes;
};
