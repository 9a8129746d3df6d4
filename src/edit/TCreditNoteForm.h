#pragma once

#include "invoices/CreditNote.h"
#include "invoices/InvoiceDraft.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// Issues a credit note of an issued or paid invoice, which is never changed
// itself: the person ticks the lines it takes back (every line not credited
// before, at first), sees its totals, and issues it; the entries of those
// lines can then be billed again. The note is saved as a PDF file where the
// person chooses.
class TCreditNoteForm : public QDialog {
    Q_OBJECT

public:
    // invoice: as read from the store (InvoiceStore::Load).
    explicit TCreditNoteForm(QWidget* parent, const InvoiceDraft& invoice);

    QLabel* About;
    QListWidget* Lines;
    QPushButton* TickAll;
    QPushButton* TickNone;
    QLabel* Totals;
    QPushButton* IssueButton;
    QPushButton* CloseButton;

private:
    QList<qsizetype> Chosen() const;
    void ShowTotals();
    void IssueClick();

    InvoiceDraft m_invoice;
    CreditNote::Earlier m_earlier;
};
