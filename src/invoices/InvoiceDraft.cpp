#include "invoices/InvoiceDraft.h"

#include "invoices/InvoiceMoney.h"

InvoiceTotals InvoiceDraft::Totals() const {
    InvoiceTotals totals;
    for (const InvoiceLine& line : lines)
        totals.net += line.cents;
    totals.tax = InvoiceMoney::TaxCents(totals.net, taxRate);
    totals.gross = totals.net + totals.tax;
    return totals;
}
