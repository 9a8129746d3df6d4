#pragma once

#include "invoices/BillableEntry.h"
#include "invoices/InvoiceLine.h"
#include "invoices/InvoiceSender.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

// The sums an invoice prints: the lines' amounts, the tax on them, and both.
struct InvoiceTotals {
    qint64 net = 0;
    qint64 tax = 0;
    qint64 gross = 0;
};

// What a credit note credits: the invoice, as the note prints it, and the tax
// it gives back (negative), fixed when the note is made so that the credit
// notes of an invoice never give back more tax than it charged.
struct CreditedInvoice {
    QString key;
    QString number;
    QDate issued;
    qint64 tax = 0;
};

// An invoice as made in the dialog, before it has a number; and, with its
// number and status, as it was issued. A credit note is one too, with
// negative lines and the invoice it credits.
struct InvoiceDraft {
    QString key;
    QString number;
    // "Draft", "Issued", "Paid", "Cancelled", "Credited" (every line credited)
    // or "Credit note"
    QString status;
    QVariant stamp; // the update stamp as read, for a change of an issued one
    QString clientKey;
    QString clientName;
    QString billTo; // the client's name and address as printed
    InvoiceSender sender;
    QDate issued;
    QDate due;
    QDate from;
    QDate to;
    double taxRate = 0.0; // percent
    QString currency;     // ISO 4217 code; empty for an invoice issued before currencies were kept
    QString notes;
    QList<InvoiceLine> lines;
    // The rows it bills, as the draft read them; and those chosen that bill
    // nothing, left out. Read back, the rows as issued when it prints its time
    // record, and none otherwise.
    QList<BilledEntry> billed;
    QList<BillableEntry> leftOut;
    // Prints its entries after the lines, each with its day, length and amount.
    bool timeRecord = false;
    std::optional<CreditedInvoice> credits;

    InvoiceTotals Totals() const;
    // Why the draft cannot be issued as it stands (a tax rate, rate or amount
    // that is not a number or past what the columns hold), or nothing.
    std::optional<QString> Problem() const;
};
