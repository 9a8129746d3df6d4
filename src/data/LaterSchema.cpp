/*
 * Gathers, in the order they must run, the statements that take a database of only the base tables
 * to this release's full set: tables and columns from here, from InvoiceSchema, TagSchema and
 * BudgetSchema. Each description is a function-local static, built on first use and shared by
 * every later call.
 */
#include "data/LaterSchema.h"

#include "base/StringTable.h"
#include "data/BudgetSchema.h"
#include "data/TagSchema.h"

namespace LaterSchema {

const QList<InvoiceSchema::Table>& FirstTables() {
    // Each of these tables brings one statement, taken from the string table.
    static const QList<InvoiceSchema::Table> tables{
        {QStringLiteral("EXPENSES"), {LoadStr(48)}},
        {QStringLiteral("TODOLIST"), {LoadStr(49)}},
        {QStringLiteral("FILESTORAGE"), {LoadStr(50)}},
    };
    return tables;
}

const InvoiceSchema::Column& ContactColumn() {
    static const InvoiceSchema::Column contact{QStringLiteral("PROJECT"),
                                               QStringLiteral("PR_CONTACT"),
                                               QStringLiteral("VARCHAR(30)"), QString()};
    return contact;
}

const InvoiceSchema::Table& RunningTimersTable() {
    static const InvoiceSchema::Table table{
        QStringLiteral("TIMERRUN"),
        {QStringLiteral("CREATE TABLE TIMERRUN (\n"
                        "  TR_PK VARCHAR(40) NOT NULL,\n"
                        "  TR_PR VARCHAR(40),\n"
                        "  TR_CL VARCHAR(40),\n"
                        "  TR_USER VARCHAR(100),\n"
                        "  TR_STARTDATE TIMESTAMP,\n"
                        "  CONSTRAINT PK_TIMERRUN PRIMARY KEY (TR_PK))")}};
    return table;
}

QStringList Statements() {
    QStringList statements;
    // The invoices' columns go into EXPENSES too: the tables come first.
    for (const InvoiceSchema::Table& table : FirstTables() + InvoiceSchema::Tables())
        statements << table.statements;
    // The contact column and the timers table come after the invoice tables. Columns are then
    // added to tables that all exist by now, and the tags, budget columns and alerts table come
    // last.
    statements << InvoiceSchema::StatementsOf(ContactColumn()) << RunningTimersTable().statements;
    for (const InvoiceSchema::Column& column : InvoiceSchema::Columns())
        statements << InvoiceSchema::StatementsOf(column);
    for (const InvoiceSchema::Table& table : TagSchema::Tables())
        statements << table.statements;
    for (const InvoiceSchema::Column& column : BudgetSchema::Columns())
        statements << InvoiceSchema::StatementsOf(column);
    statements << BudgetSchema::AlertsTable().statements;
    return statements;
}

} // namespace LaterSchema
