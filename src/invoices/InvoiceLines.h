#pragma once

#include "invoices/BillableEntry.h"
#include "invoices/InvoiceLine.h"
#include "invoices/InvoiceRounding.h"

#include <QList>
#include <QLocale>

// The lines an invoice prints for the entries chosen: time grouped by project,
// by task category or one line per entry (a group splits by rate, as a line
// has one rate); one line per expense.
//
// Without rounding a line bills exactly the amounts its timesheets and
// expenses carry, to the cent as the timesheet reports print them, so the
// invoice and the report of the same rows agree. With a rounding every entry's
// time is rounded up to a whole multiple of it and a line bills its hours
// times its rate. Entries that bill nothing are left out.
namespace InvoiceLines {

enum class Grouping { ByProject, ByCategory, PerEntry };

struct Billing {
    QList<InvoiceLine> lines;
    // The entries on the lines, in the order of the lines, each with its part
    // of its line (the parts of a line add up to it).
    QList<BilledEntry> billed;
    // The entries chosen that bill nothing.
    QList<BillableEntry> leftOut;
};

Billing Build(const QList<BillableEntry>& chosen, Grouping grouping,
              InvoiceRounding::Step rounding);

// An entry in words, without its day (the lines and the time record print
// days in a column of their own): a timesheet's project, task category and the
// first line of its notes; an expense's item and category.
QString EntryDescription(const BillableEntry& entry);

// "By project", "By task category", "One line per entry": in the order of Grouping.
QStringList GroupingCaptions();

// The rule above in one sentence, for the dialog and the manual.
QString BillingRule();
// "2 entries of 0.00 left out", with the locale's zero.
QString LeftOutText(qsizetype count, const QLocale& locale);

} // namespace InvoiceLines
