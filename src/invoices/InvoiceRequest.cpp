#include "invoices/InvoiceRequest.h"

#include "platform/Clock.h"

InvoiceDraft InvoiceRequest::Draft(const QList<BillableEntry>& chosen) const {
    InvoiceDraft d;
    d.status = QStringLiteral("Draft");
    d.clientKey = clientKey;
    d.clientName = clientName;
    d.issued = Clock::now().date();
    d.due = d.issued.addDays(termsDays);
    d.from = from;
    d.to = to;
    d.taxRate = taxRate;
    d.notes = notes.trimmed();
    d.lines = InvoiceLines::Build(chosen, grouping, rounding);
    for (const BillableEntry& e : chosen)
        (e.kind == BillableEntry::Kind::Timesheet ? d.timesheetKeys : d.expenseKeys) << e.key;
    return d;
}
