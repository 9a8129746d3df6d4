#pragma once

#include <QDialog>

class InvoiceEntriesModel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TDateEdit;
struct InvoiceDraft;

// Makes an invoice from a client's unbilled billable time and expenses of a
// period: the person ticks what goes in, chooses how lines are grouped and
// times rounded, the tax rate, terms and notes, previews it and issues it. An
// issued invoice has its number and its rows marked as billed, and is saved as
// a PDF file where the person chooses.
class TNewInvoiceForm : public QDialog {
    Q_OBJECT

public:
    // clientKey: the client chosen at first; empty for the first in the list.
    explicit TNewInvoiceForm(QWidget* parent = nullptr, const QString& clientKey = QString());

    QComboBox* Client;
    QComboBox* Period;
    TDateEdit* FromDate;
    TDateEdit* ToDate;
    QTableView* Entries;
    QPushButton* TickAll;
    QPushButton* TickNone;
    QComboBox* Grouping;
    QComboBox* Rounding;
    QDoubleSpinBox* TaxRate;
    QSpinBox* TermsDays;
    QCheckBox* ReverseCharge; // only with a tax rate of 0
    QCheckBox* TimeRecord;
    QPlainTextEdit* Notes;
    QLabel* BillingRule; // how entries become money, in one sentence
    QLabel* Totals;
    QPushButton* PreviewButton;
    QPushButton* IssueButton;
    QPushButton* CloseButton;

private:
    // The first period offered: from the client's oldest unbilled entry to
    // today; the date presets follow it.
    static constexpr int EverythingUnbilled = 0;

    QWidget* createChoices();
    QWidget* createInvoiceOptions();
    void LoadEntries();
    void PeriodChosen(int preset);
    InvoiceDraft Draft() const;
    void ShowTotals();
    void PreviewClick();
    void IssueClick();

    InvoiceEntriesModel* m_entries;
    // The client's, read with its entries.
    QString m_currency;
};
