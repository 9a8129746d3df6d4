/*
 * Builds the draft of a credit note that takes back chosen lines of an issued or paid invoice. It
 * refuses, with an EInvoiceError, a credit note as input, an invoice in any other status, an empty
 * choice, and a bad, repeated or already credited line. The note copies the invoice's client,
 * parties, period, tax rate and currency. It holds the chosen lines negated and in the invoice's
 * order. It is linked back to the invoice with its tax worked out against earlier credit notes.
 */
#include "invoices/CreditNote.h"

#include "invoices/EInvoiceError.h"
#include "invoices/InvoiceMoney.h"

#include <QCoreApplication>

namespace CreditNote {

namespace {

// Translates in the "CreditNote" context, as a class's tr() would.
QString tr(const char* text) {
    return QCoreApplication::translate("CreditNote", text);
}

// The key is cleared so the line counts as a new one. creditOf holds the credited line's key,
// which is what the check against earlier credits compares.
InvoiceLine negated(const InvoiceLine& line) {
    InvoiceLine credit = line;
    credit.key.clear();
    credit.quantity = -line.quantity;
    credit.cents = -line.cents;
    credit.creditOf = line.key;
    return credit;
}

} // namespace

// Compares the exact status texts, case included.
bool Creditable(const QString& status) {
    return status == QLatin1String("Issued") || status == QLatin1String("Paid");
}

InvoiceDraft Draft(const InvoiceDraft& invoice, const QList<qsizetype>& chosen,
                   const Earlier& earlier, const QDate& issued) {
    if (invoice.credits)
        throw EInvoiceError(tr("A credit note is not credited again."));
    if (!Creditable(invoice.status))
        throw EInvoiceError(tr("Invoice %1 is %2: only an issued or paid invoice is credited.")
                                .arg(invoice.number, invoice.status.toLower()));
    if (chosen.isEmpty())
        throw EInvoiceError(tr("Choose the lines the credit note takes back."));
    InvoiceDraft note;
    note.status = QStringLiteral("Credit note");
    note.clientKey = invoice.clientKey;
    note.clientName = invoice.clientName;
    note.billTo = invoice.billTo;
    note.sender = invoice.sender;
    note.issued = issued;
    note.from = invoice.from;
    note.to = invoice.to;
    note.taxRate = invoice.taxRate;
    note.currency = invoice.currency;
    QSet<qsizetype> taken;
    // Indexes count from 0; messages show them from 1. A repeated index is refused as a line the
    // invoice does not have.
    for (const qsizetype at : chosen) {
        if (at < 0 || at >= invoice.lines.size() || taken.contains(at))
            throw EInvoiceError(
                tr("Invoice %1 has no line %2 to credit.").arg(invoice.number).arg(at + 1));
        if (earlier.lines.contains(invoice.lines[at].key))
            throw EInvoiceError(
                tr("Line %1 of invoice %2 was credited before.").arg(at + 1).arg(invoice.number));
        taken.insert(at);
    }
    // Walks the invoice's own lines, so the note keeps their order whatever order the choice came
    // in.
    for (qsizetype at = 0; at < invoice.lines.size(); ++at) {
        if (taken.contains(at))
            note.lines << negated(invoice.lines[at]);
    }
    // The sum of the negated lines, so net is this note's negative net.
    qint64 net = 0;
    for (const InvoiceLine& line : std::as_const(note.lines))
        net += line.cents;
    // The tax is the tax on the earlier notes' net plus this note's, less the tax those notes
    // already carried. That way the notes' taxes always add up to the tax on their summed net, and
    // rounding cannot pile up over several notes.
    note.credits = CreditedInvoice{
        invoice.key, invoice.number, invoice.issued,
        InvoiceMoney::TaxCents(earlier.totals.net + net, invoice.taxRate) - earlier.totals.tax};
    return note;
}

} // namespace CreditNote
