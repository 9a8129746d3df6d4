#pragma once

#include "invoices/BillableEntry.h"
#include "invoices/InvoiceDraft.h"
#include "invoices/InvoiceLines.h"
#include "invoices/InvoiceRounding.h"

#include <QDate>
#include <QList>
#include <QString>

// What an invoice is asked to be, in the dialog or on the command line: the
// client and period, how its lines are grouped and times rounded, the tax
// rate, the days to pay and the notes. Both make their drafts here, so an
// invoice comes out the same either way.
struct InvoiceRequest {
    QString clientKey;
    QString clientName;
    QDate from;
    QDate to;
    InvoiceLines::Grouping grouping = InvoiceLines::Grouping::ByProject;
    InvoiceRounding::Step rounding = InvoiceRounding::Step::None;
    double taxRate = 0.0; // percent
    QString currency;     // the client's (InvoiceStore::CurrencyOf)
    int termsDays = 0;
    QString notes;
    // No tax charged, as the client accounts for it: said on the invoice,
    // before the notes. Only with a tax rate of 0.
    bool reverseCharge = false;
    // The entries listed after the lines, each with its day, length and amount.
    bool timeRecord = false;

    // The draft billing the entries chosen, issued today and due after the
    // terms, from the sender the options name; without the client's address.
    InvoiceDraft Draft(const QList<BillableEntry>& chosen) const;

    static QString ReverseChargeNote();
};
