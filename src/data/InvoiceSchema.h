#pragma once

#include <QString>
#include <QStringList>

// The tables of invoices and their lines, and the columns that name the invoice
// billing a timesheet or an expense; then the imports' batches and the columns
// that tie an imported timesheet to its batch and source. All of it is new to
// files of earlier releases; a program of such a release reads its own tables
// as before.
namespace InvoiceSchema {

struct Table {
    QString name;
    QStringList statements; // the table, then its indexes
};
// A column added to a table of an earlier release (or of an earlier form of
// the invoice tables), with its index if any.
struct Column {
    QString table;
    QString name;
    QString type;
    QString index;
};

const QList<Table>& Tables();
const QList<Column>& Columns();
// The statements that add a column, and its index after it.
QStringList StatementsOf(const Column& column);

} // namespace InvoiceSchema
