/*
 * Makes a new draft from a request. The dates come from today and the terms, the settings from the
 * request, the sender from the options, and the lines, billed rows and left-out entries from
 * InvoiceLines::Build.
 */
#include "invoices/InvoiceRequest.h"

#include "base/TProgramOptions.h"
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
    d.currency = currency;
    d.timeRecord = timeRecord;
    d.notes = notes.trimmed();
    // The reverse-charge note goes before the notes, and only when no tax is charged; trimming
    // leaves no stray newline when the notes are empty.
    if (reverseCharge && taxRate == 0)
        d.notes = QString(ReverseChargeNote() + QStringLiteral("\n") + d.notes).trimmed();
    d.sender = InvoiceSender::FromOptions(*options);
    InvoiceLines::Billing billing = InvoiceLines::Build(chosen, grouping, rounding);
    d.lines = std::move(billing.lines);
    d.billed = std::move(billing.billed);
    d.leftOut = std::move(billing.leftOut);
    return d;
}

QString InvoiceRequest::ReverseChargeNote() {
    return QStringLiteral("Reverse charge: no tax is charged; the recipient accounts for the VAT.");
}
