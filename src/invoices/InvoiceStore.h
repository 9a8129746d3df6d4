#pragma once

#include "invoices/BillableEntry.h"
#include "invoices/CreditNote.h"
#include "invoices/InvoiceDraft.h"

#include <QDate>
#include <QList>
#include <optional>

// Invoices in the database: the entries left to bill, issuing (a number, the
// lines and totals as printed, and the rows it bills, in one transaction),
// payment and cancelling. Every function throws EDatabaseError when the
// database refuses, and EInvoiceError when the invoice cannot be made as asked.
namespace InvoiceStore {

struct ClientChoice {
    QString key;
    QString name;
};
// Every client, by name.
QList<ClientChoice> Clients();
// The client's name and address, a line each, as an invoice prints them, and
// under them its tax or VAT number when it has one.
QString BillTo(const QString& clientKey);

// The currency the client's invoices bill in: its own, else the options'.
QString CurrencyOf(const QString& clientKey);

// The client's billable timesheets (started on the days from..to) and
// billable expenses (dated then) that no invoice bills, oldest first.
QList<BillableEntry> Unbilled(const QString& clientKey, const QDate& from, const QDate& to);

// The day of the client's oldest billable timesheet or expense that no invoice
// bills, or nothing when every one is billed.
std::optional<QDate> OldestUnbilled(const QString& clientKey);

// Stores the draft as issued under the next number of the pattern and marks
// its rows as billed by it; returns the invoice with its key and number. When
// one of its rows was changed, deleted or billed since the draft read it (its
// update stamp), nothing is stored and EInvoiceRowsChanged tells which.
InvoiceDraft Issue(InvoiceDraft draft, const QString& numberPattern);

// The invoice as it was issued, or nothing when there is none with this key.
std::optional<InvoiceDraft> Load(const QString& invoiceKey);
// The key of the invoice with this number, or nothing.
std::optional<QString> KeyOfNumber(const QString& number);

// An invoice as a list of them tells it.
struct Summary {
    QString number;
    QString clientName;
    QDate issued;
    QDate due;
    QDate from;
    QDate to;
    QString status;
    InvoiceTotals totals;
    QString currency;
};
// Every invoice, in the order they were issued.
QList<Summary> Summaries();

// A table of every invoice's balance on the day, to join to INVOICE by
// BA_IN = IN_PK: IN_PAID, what its payments add up to; IN_OUTSTANDING, what is
// left to pay of an issued invoice once its credit notes are taken off (0 when
// paid, cancelled, credited in full, or a credit note); IN_OVERDUE, that amount
// once the invoice's due date has passed, else 0.
QString BalanceTable(const QDate& today);
// The invoices overdue on the day (BalanceTable), and what is overdue of them in cents.
struct OverdueSum {
    int count = 0;
    qint64 cents = 0;
};
OverdueSum Overdue(const QDate& today);

// Records a payment of an issued invoice on the day: the amount in cents, or
// all that is outstanding. The invoice becomes paid once nothing is
// outstanding; a payment of more than is outstanding, of nothing, or of an
// invoice not issued, or one dated before the invoice, is refused
// (EInvoiceError). Returns what is outstanding.
qint64 RecordPayment(const QString& invoiceKey, const QDate& day, std::optional<qint64> cents);
// The invoice's total less what was credited and paid of it, in cents.
qint64 Outstanding(const QString& invoiceKey);
// The invoice keeps its number, marked cancelled, and its rows can be billed
// again: for an invoice not yet sent, with no payment and no credit note.
void Cancel(const QString& invoiceKey);

// Issues a credit note of the invoice as it was read (Load) for the lines
// chosen (their places on it), under the next number of the pattern, in one
// transaction: the rows those lines billed are free to bill again, the
// invoice keeps what was credited of it, and becomes "Credited" once every
// line is. Nothing is stored, and EInvoiceError says why, when the invoice was
// changed since it was read (its update stamp) or meanwhile by someone else,
// cannot be credited, or a line was credited before (CreditNote::Draft).
InvoiceDraft Credit(const InvoiceDraft& invoice, const QList<qsizetype>& lines,
                    const QString& numberPattern);
// What the invoice's credit notes took back: its lines and their totals.
CreditNote::Earlier Credited(const QString& invoiceKey);

// The number of the invoice that bills this timesheet or expense, if any.
std::optional<QString> BilledTimesheetBy(const QString& timesheetKey);
std::optional<QString> BilledExpenseBy(const QString& expenseKey);
// The number of an invoice that bills a timesheet or expense of the client or
// project (its own or of its projects), if any: deleting them would take
// billed rows.
std::optional<QString> BillingClient(const QString& clientKey);
std::optional<QString> BillingProject(const QString& projectKey);

} // namespace InvoiceStore
