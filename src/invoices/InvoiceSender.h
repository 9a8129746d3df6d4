#pragma once

#include <QString>
#include <QStringList>

class TProgramOptions;

// Who sends an invoice: the business that asks to be paid, with what a
// client's accounts department needs to pay it. An invoice keeps it as it was
// issued, so a later change of the options never changes an issued invoice.
struct InvoiceSender {
    QString name;
    QStringList address; // a line each
    QString email;
    QString phone;
    QString taxNumber;
    QString accountHolder;
    QString account;  // IBAN or account number
    QString bankCode; // BIC or sort code
    QString paymentNote;

    static InvoiceSender FromOptions(const TProgramOptions& o);
    // True when nothing names the sender: the invoice would say who pays, not who is paid.
    bool IsEmpty() const;

    // The sender as the invoice stores it, and back; text that is not a stored
    // sender (an invoice issued before senders were kept) reads as none.
    QString Stored() const;
    static InvoiceSender FromStored(const QString& stored);

    // One line of e-mail and phone; the tax number with its caption; the bank
    // details, each part with its caption, on one line; empty when not given.
    QString ContactLine() const;
    QString TaxLine() const;
    QString BankLine() const;

    bool operator==(const InvoiceSender&) const = default;
};
