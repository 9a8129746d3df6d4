#pragma once

#include "invoices/InvoiceLine.h"

#include <QDate>
#include <QList>
#include <QStringList>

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
    QDate issued;
    QDate due;
    QDate from;
    QDate to;
    double taxRate = 0.0; // percent
    QString notes;
    QList<InvoiceLine> lines;
    QStringList timesheetKeys; // the rows it bills
    QStringList expenseKeys;

    InvoiceTotals Totals() const;
};
