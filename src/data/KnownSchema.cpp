/*
 * Checks a database's tables and columns against the layout that this release's own statements
 * make. The reference layout is built lazily, once per run, by creating a new database in a
 * temporary folder and reading it with Read, the same query used on the database being checked.
 * Problem compares the two, allows the tables and columns that the upgrade adds, and returns the
 * first mismatch as a sentence, or empty text when there is none.
 */
#include "data/KnownSchema.h"

#include "data/BudgetSchema.h"
#include "data/InvoiceSchema.h"
#include "data/LaterSchema.h"
#include "data/NewDatabase.h"
#include "data/TagSchema.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

#include <optional>

namespace KnownSchema {

namespace {

const QString ReferenceConnection = QStringLiteral("QuorvaneKnownSchema");

// This release's schema as a new database holds it, made once in a
// temporary file: the statements that make it are the only full account of it.
Columns made() {
    // QTemporaryDir deletes the folder and the reference file when made returns, which is after
    // the connection is closed and removed.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw EDatabaseError(QStringLiteral("No temporary folder for a database could be made: ") +
                             folder.errorString());
    const DatabaseConnection reference =
        DatabaseConnection::embedded(folder.filePath(QStringLiteral("reference.fdb")));
    QString error;
    if (!NewDatabase::create(reference, error, NewDatabase::Writes::Unforced))
        throw EDatabaseError(error);
    std::optional<Columns> columns;
    {
        // The handle is kept in this block so that it is gone before removeDatabase runs; Qt warns
        // when a connection is removed while a handle to it still exists.
        QSqlDatabase db = reference.addTo(ReferenceConnection);
        if (!db.open())
            error = db.lastError().text();
        else {
            try {
                columns = Read(db);
            } catch (const EDatabaseError& e) {
                error = e.message();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ReferenceConnection);
    if (!columns)
        throw EDatabaseError(error);
    return *columns;
}

const Columns& known() {
    // A function-local static: made runs at the first call, and if it throws, the next call tries
    // again.
    static const Columns columns = made();
    return columns;
}

// What the upgrade adds to a file of an earlier release, which may lack it.
bool upgradeAddsTable(const QString& table) {
    QList<InvoiceSchema::Table> tables = LaterSchema::FirstTables() + InvoiceSchema::Tables();
    tables << LaterSchema::RunningTimersTable() << TagSchema::Tables()
           << BudgetSchema::AlertsTable();
    return std::any_of(tables.begin(), tables.end(),
                       [&](const InvoiceSchema::Table& t) { return t.name == table; });
}

bool upgradeAddsColumn(const QString& table, const QString& column) {
    QList<InvoiceSchema::Column> columns = InvoiceSchema::Columns();
    columns << LaterSchema::ContactColumn() << BudgetSchema::Columns();
    return std::any_of(columns.begin(), columns.end(), [&](const InvoiceSchema::Column& c) {
        return c.table == table && c.name == column;
    });
}

} // namespace

Columns Read(const QSqlDatabase& db) {
    QSqlQuery query(db);
    // A column must be given a value when it or its domain is NOT NULL and
    // neither gives a default, nor is it computed or an identity.
    if (!query.exec(QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
            "IIF(COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1 "
            "AND RF.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$DEFAULT_SOURCE IS NULL "
            "AND F.RDB$COMPUTED_SOURCE IS NULL AND RF.RDB$IDENTITY_TYPE IS NULL, 1, 0) "
            "FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL")))
        throw EDatabaseError(query.lastError().text());
    Columns columns;
    while (query.next())
        columns[query.value(0).toString()][query.value(1).toString()] = query.value(2).toInt() == 1;
    return columns;
}

QString Problem(const Columns& database) {
    // Only the reference tables are walked, so tables that this release does not know are ignored.
    for (auto table = known().begin(); table != known().end(); ++table) {
        const auto theirs = database.constFind(table.key());
        if (theirs == database.end()) {
            if (upgradeAddsTable(table.key()))
                continue;
            return QStringLiteral("Its database has no table %1, in which Quorvane keeps its "
                                  "data.")
                .arg(table.key());
        }
        for (auto column = table->begin(); column != table->end(); ++column) {
            if (!theirs->contains(column.key()) && !upgradeAddsColumn(table.key(), column.key()))
                return QStringLiteral("Its table %1 has no column %2, which Quorvane writes to.")
                    .arg(table.key(), column.key());
        }
        // An extra column fails the check only when every insert must fill it. A NOT NULL column
        // without a default is reported; a nullable column or one with a default passes.
        for (auto column = theirs->begin(); column != theirs->end(); ++column) {
            if (column.value() && !table->contains(column.key()))
                return QStringLiteral("Its table %1 has a column %2 that Quorvane does not know "
                                      "and that every new row must fill: Quorvane could not save "
                                      "anything in that table.")
                    .arg(table.key(), column.key());
        }
    }
    return QString();
}

} // namespace KnownSchema
