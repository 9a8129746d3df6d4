#pragma once

#include "invoices/InvoiceDraft.h"

#include <QDate>
#include <QList>
#include <QSet>

// A credit note takes back lines of an issued or paid invoice, which is never
// changed itself: each line it credits once, negated, referring to the
// invoice's line.
namespace CreditNote {

// What the invoice's earlier credit notes took back: the lines (their keys)
// and their totals (negative).
struct Earlier {
    QSet<QString> lines;
    InvoiceTotals totals;
};

// The credit note, issued on the day, for the invoice's lines chosen (their
// places on it). The tax it gives back is the invoice's rate on all that is
// credited so far less what earlier notes gave back, so the notes of every
// line give back the invoice's tax to the cent, never a cent more. Throws
// EInvoiceError for an invoice that cannot be credited (not issued, a credit
// note itself, or credited in full), no line chosen, or a line credited before.
InvoiceDraft Draft(const InvoiceDraft& invoice, const QList<qsizetype>& chosen,
                   const Earlier& earlier, const QDate& issued);

// Whether the invoice's status lets a credit note take back its lines.
bool Creditable(const QString& status);

} // namespace CreditNote
