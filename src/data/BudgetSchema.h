#pragma once

#include "data/InvoiceSchema.h"

// A project's budget: hours and money, for the whole project or for each
// calendar month; and the alerts already given, so that each threshold is told
// once per period, on every desktop of a shared database and after a restart.
namespace BudgetSchema {

// The project's budget columns, in the order the upgrade adds them.
const QList<InvoiceSchema::Column>& Columns();
// The alerts given: a row per project, period and threshold.
const InvoiceSchema::Table& AlertsTable();

} // namespace BudgetSchema
