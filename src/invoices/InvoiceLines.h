#pragma once

#include "invoices/BillableEntry.h"
#include "invoices/InvoiceLine.h"
#include "invoices/InvoiceRounding.h"

#include <QList>

// The lines an invoice prints for the entries chosen: time grouped by project,
// by task category or one line per entry (a group splits by rate, as a line
// has one rate), each entry's time rounded first; one line per expense.
namespace InvoiceLines {

enum class Grouping { ByProject, ByCategory, PerEntry };

QList<InvoiceLine> Build(const QList<BillableEntry>& chosen, Grouping grouping,
                         InvoiceRounding::Step rounding);

// "By project", "By task category", "One line per entry": in the order of Grouping.
QStringList GroupingCaptions();

} // namespace InvoiceLines
