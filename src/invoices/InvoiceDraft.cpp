/*
 * Sums a draft's lines into its totals and checks whether it can be issued. Problem returns only
 * the first problem it meets. It checks the tax rate first, then each billed row's rate
 * (timesheets) or amount (expenses), then each line and the running net against MostCents.
 */
#include "invoices/InvoiceDraft.h"

#include "invoices/InvoiceMoney.h"

#include <cmath>

InvoiceTotals InvoiceDraft::Totals() const {
    InvoiceTotals totals;
    for (const InvoiceLine& line : lines)
        totals.net += line.cents;
    // A credit note takes the tax stored in credits instead of its net times the rate; an invoice
    // rounds the tax once, on its whole net.
    totals.tax = credits ? credits->tax : InvoiceMoney::TaxCents(totals.net, taxRate);
    totals.gross = totals.net + totals.tax;
    return totals;
}

std::optional<QString> InvoiceDraft::Problem() const {
    if (std::optional<QString> problem = InvoiceMoney::TaxRateProblem(taxRate))
        return problem;
    const auto tooLarge = [](double amount) {
        // NaN compares false with anything, so without isfinite a NaN amount would pass this
        // check.
        return !std::isfinite(amount) || std::fabs(amount) * 100.0 > InvoiceMoney::MostCents;
    };
    for (const BilledEntry& b : billed) {
        const BillableEntry& e = b.entry;
        const bool time = e.kind == BillableEntry::Kind::Timesheet;
        if ((time && InvoiceMoney::RateProblem(e.rate)) || tooLarge(e.amount))
            return QStringLiteral("The %1 of %2 holds a %3 that cannot be billed (%4): correct "
                                  "it first.")
                .arg(time ? QStringLiteral("timesheet") : QStringLiteral("expense"),
                     e.date.toString(Qt::ISODate),
                     time ? QStringLiteral("rate") : QStringLiteral("amount"),
                     QString::number(time ? e.rate : e.amount));
    }
    qint64 net = 0;
    for (const InvoiceLine& line : lines) {
        net += line.cents;
        // The running net is checked after every line, so a net that passes MostCents partway
        // fails even when later negative lines would bring it back.
        if (qAbs(line.cents) > InvoiceMoney::MostCents || qAbs(net) > InvoiceMoney::MostCents)
            return QStringLiteral("The invoice's amounts pass what it can hold "
                                  "(999,999,999,999.99): bill fewer entries on it.");
    }
    return std::nullopt;
}
