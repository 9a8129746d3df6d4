#pragma once

#include "data/InvoiceSchema.h"

#include <QStringList>

// What later releases added to the four base tables (NewDatabase): the tables
// of expenses, to-dos and stored files, the project's contact, then the
// invoices' tables and columns (InvoiceSchema). A new database gets all of it
// at once, so that people without the right to change tables can work in it
// from the first start; the upgrade adds to an earlier file what it lacks.
namespace LaterSchema {

// Expenses, to-dos and stored files, in the order the upgrade adds them.
const QList<InvoiceSchema::Table>& FirstTables();
const InvoiceSchema::Column& ContactColumn();
// The runs being timed at this moment, one row each, so that people on one
// database see who times what (RunningTimers).
const InvoiceSchema::Table& RunningTimersTable();

// Every statement that makes all of it on a database of only the base tables.
QStringList Statements();

} // namespace LaterSchema
