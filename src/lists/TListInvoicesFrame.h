#pragma once

#include "invoices/InvoiceDraft.h"
#include "lists/TBaseListFrame.h"

class QComboBox;
class QLineEdit;
class TDateEdit;

// The invoices issued, newest first: number, client, dates, net, gross, what
// credit notes took back, what was paid, what is outstanding and overdue, and
// status, searched by client, status and issue dates; the status bar sums the
// payments. New makes an invoice, Open shows one as it was issued (to print or
// save it again); an issued invoice takes payments, in parts or whole, is
// cancelled while not yet sent, or is corrected by a credit note, which the
// list shows with its own number and on the invoice. Invoices are never
// deleted: a number once given stays on record. Print lists the invoices shown
// in the order they were issued, with the totals billed and what is still unpaid.
class TListInvoicesFrame : public TBaseListFrame {
    Q_OBJECT

public:
    // The issued invoices whose due date has passed (the status "Overdue").
    void ShowOverdue();

protected:
    explicit TListInvoicesFrame(QWidget* parent);
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("INVOICE"); }
    QString GetKeyField() const override { return QStringLiteral("IN_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void InitList() override;
    void LoadList() override;
    void ApplyFilter() override;
    // The sums of what the invoices shown were paid, have outstanding and have overdue.
    void ListRefreshed() override;
    void ClearSearchFields() override;
    int CountSearchCriteria() override;
    QString DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                         const QString& Text) const override;
    void PrepareReport() override;
    std::optional<QString> ReporterGetValue(const QString& Name) override;

private:
    QString currentInvoiceKey() const;
    // The invoice as stored, or nothing when it is gone (said) or none is current.
    std::optional<InvoiceDraft> currentInvoice() const;
    void NewInvoice();
    void OpenInvoice();
    // Records a payment of the current invoice in its dialog.
    void MarkPaid();
    void CreditInvoice();
    void CancelInvoice();
    // Reads the list again, on the invoice that changed.
    void ShowAgain(const QString& key);

    // What has been paid of invoices, is still to pay, and is overdue, in cents.
    struct InvoiceBalance {
        qint64 paid = 0;
        qint64 outstanding = 0;
        qint64 overdue = 0;
    };

    QLineEdit* ClientName;
    QComboBox* Status;
    TDateEdit* IssuedFrom;
    TDateEdit* IssuedTo;
    QAction* MarkPaidAction;
    QAction* CancelInvoiceAction;
    QAction* CreditNoteAction;
    // Of the listing: what the invoices not cancelled bill, and what is
    // outstanding of them.
    InvoiceTotals m_billed;
    qint64 m_unpaid = 0;
};
