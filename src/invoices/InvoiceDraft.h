#pragma once

#include "invoices/BillableEntry.h"
#include "invoices/InvoiceLine.h"
#include "invoices/InvoiceSender.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

// The sums an invoice prints: the lines' amounts, the tax on them, and both.
struct InvoiceTotals {
    qint64 net = 0;
    qint64 tax = 0;
    qint64 gross = 0;
};

// An invoice as made in the dialog, before it has a number; and, with its
// number and status, as it was issued.
struct InvoiceDraft {
    QString key;
    QString number;
    QString status; // "Draft", "Issued", "Paid", "Cancelled"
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
    // nothing, left out. Empty for an invoice read back.
    QList<BilledEntry> billed;
    QList<BillableEntry> leftOut;

    InvoiceTotals Totals() const;
    // Why the draft cannot be issued as it stands (a tax rate, rate or amount
    // that is not a number or past what the columns hold), or nothing.
    std::optional<QString> Problem() const;
};
