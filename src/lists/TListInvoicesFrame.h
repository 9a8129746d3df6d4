#pragma once

#include "invoices/InvoiceDraft.h"
#include "lists/TBaseListFrame.h"

class QComboBox;
class QLineEdit;
class TDateEdit;

// The invoices issued, newest first: number, client, dates, net, gross and
// status, searched by client, status and issue dates. New makes an invoice,
// Open shows one as it was issued (to print or save it again); an issued
// invoice can be marked as paid, cancelled while not yet sent, or corrected by
// a credit note, which the list shows with its own number and on the invoice. Invoices are never
// deleted: a number once given stays on record. Print lists the invoices shown in the order they
// were issued, with the totals billed and what is still unpaid.
class TListInvoicesFrame : public TBaseListFrame {
    Q_OBJECT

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
    void ClearSearchFields() override;
    int CountSearchCriteria() override;
    QString DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                         const QString& Text) const override;
    void PrepareReport() override;
    std::optional<QString> ReporterGetValue(const QString& Name) override;

private:
    QString currentInvoiceKey() const;
    void NewInvoice();
    void OpenInvoice();
    void CreditInvoice();
    // Runs a change of the current invoice's status and shows the list again.
    void ChangeStatus(const std::function<void(const QString&)>& change, const QString& question);

    QLineEdit* ClientName;
    QComboBox* Status;
    TDateEdit* IssuedFrom;
    TDateEdit* IssuedTo;
    QAction* MarkPaidAction;
    QAction* CancelInvoiceAction;
    QAction* CreditNoteAction;
    // Of the listing: what the invoices not cancelled bill, and the gross of
    // those issued and not yet paid.
    InvoiceTotals m_billed;
    qint64 m_unpaid = 0;
};
