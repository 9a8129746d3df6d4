#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TDateEdit;

// Records a payment of an issued invoice: the day it was paid (today at
// first) and the amount (all that is outstanding at first, or a part of it).
// The invoice is paid once its payments reach its total.
class TInvoicePaymentForm : public QDialog {
    Q_OBJECT

public:
    // What the dialog needs of the invoice, as it stands now.
    struct Invoice {
        QString key;
        QString number;
        QDate issued;
        QString currency;
        qint64 outstanding = 0; // cents
    };

    TInvoicePaymentForm(const Invoice& invoice, QWidget* parent = nullptr);

    // Why the payment as typed cannot be recorded, or nothing.
    std::optional<QString> Problem() const;

    QLabel* Summary;
    TDateEdit* PaidOn;
    QLineEdit* Amount;
    QPushButton* RecordButton;
    QPushButton* CancelButton;

private:
    // What is wrong, and the control to correct it in.
    struct Refusal {
        QString text;
        QWidget* field;
    };
    std::optional<Refusal> refusal() const;
    void RecordClick();
    std::optional<qint64> typedCents() const;

    Invoice m_invoice;
};
