/*
 * A dialog that records a payment against one invoice. It shows the invoice's number, issue day
 * and outstanding amount, and offers today's date and the whole outstanding amount as defaults.
 * refusal checks the fields in a fixed order and returns the first problem together with the
 * control to focus. Problem hands out only the text, while RecordClick shows it and moves the
 * focus. A payment that passes is sent to InvoiceStore; if the store throws, the message is shown
 * and the dialog stays open.
 */
#include "edit/TInvoicePaymentForm.h"

#include "base/SharedHelpers.h"
#include "dataset/DatabaseError.h"
#include "edit/DetailFormParts.h"
#include "invoices/EInvoiceError.h"
#include "invoices/InvoiceCurrency.h"
#include "invoices/InvoiceMoney.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "widgets/TDateEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TInvoicePaymentForm::TInvoicePaymentForm(const Invoice& invoice, QWidget* parent)
    : QDialog(parent), Summary(new QLabel), PaidOn(new TDateEdit), Amount(new QLineEdit),
      RecordButton(new QPushButton(QStringLiteral("&Record Payment"))),
      CancelButton(new QPushButton(QStringLiteral("Cancel"))), m_invoice(invoice) {
    setObjectName(QStringLiteral("InvoicePaymentForm"));
    setWindowTitle(QStringLiteral("Mark as Paid"));
    SetHelpPage(this, QStringLiteral("invoices"));
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setText(QStringLiteral("Invoice %1 of %2: %3 outstanding.")
                         .arg(invoice.number, FormatDayFullYear(invoice.issued),
                              InvoiceCurrency::Amount(invoice.outstanding, invoice.currency)));
    PaidOn->setObjectName(QStringLiteral("PaidOn"));
    // The day defaults to today as Clock gives it.
    PaidOn->setDateValue(DateTime::fromDate(Clock::now().date()));
    Amount->setObjectName(QStringLiteral("Amount"));
    // The amount is shown as a bare number, with the currency in a label beside it. outstanding is
    // in the same cents that typedCents returns, since refusal compares the two directly.
    Amount->setText(FormatAmount(InvoiceMoney::AmountOf(invoice.outstanding)));
    Amount->setToolTip(QStringLiteral("All that is outstanding, or a part of it."));
    RecordButton->setObjectName(QStringLiteral("RecordButton"));
    RecordButton->setDefault(true);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* amount = new QHBoxLayout;
    amount->addWidget(Amount);
    amount->addWidget(new QLabel(invoice.currency));
    amount->addStretch();
    auto* fields = new QFormLayout;
    fields->addRow(DetailFormParts::BuddyLabel(QStringLiteral("Paid &on:"), PaidOn), PaidOn);
    fields->addRow(DetailFormParts::BuddyLabel(QStringLiteral("&Amount:"), Amount), amount);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(RecordButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(RecordButton, &QPushButton::clicked, this, &TInvoicePaymentForm::RecordClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // With the suggested amount focused and selected, typing replaces it at once.
    Amount->setFocus();
    Amount->selectAll();
}

std::optional<qint64> TInvoicePaymentForm::typedCents() const {
    // Parsed with the default QLocale. The result is empty when the text is not an amount with at
    // most two decimals.
    return InvoiceMoney::TypedCents(Amount->text(), QLocale());
}

std::optional<TInvoicePaymentForm::Refusal> TInvoicePaymentForm::refusal() const {
    const QString outstanding = InvoiceCurrency::Amount(m_invoice.outstanding, m_invoice.currency);
    const std::optional<qint64> cents = typedCents();
    // Checks run in order: parse, above zero, not above outstanding, day given, day not before
    // issue. With 5000 cents outstanding, a typed 0 stops at the second check and 60.00 at the
    // third.
    if (!cents)
        return Refusal{
            QStringLiteral("\"%1\" is not an amount: type one with at most two "
                           "decimals, as %2.")
                .arg(Amount->text(), FormatAmount(InvoiceMoney::AmountOf(m_invoice.outstanding))),
            Amount};
    if (*cents <= 0)
        return Refusal{QStringLiteral("A payment is more than 0: type what was paid, at most the "
                                      "%1 outstanding.")
                           .arg(outstanding),
                       Amount};
    if (*cents > m_invoice.outstanding)
        return Refusal{QStringLiteral("%1 is more than the %2 outstanding: type what was paid of "
                                      "it.")
                           .arg(InvoiceCurrency::Amount(*cents, m_invoice.currency), outstanding),
                       Amount};
    if (PaidOn->isBlank())
        return Refusal{QStringLiteral("Type the day the invoice was paid."), PaidOn};
    const QDate paid = DateTime::toDate(PaidOn->dateValue());
    // A payment on the issue day itself passes; only a strictly earlier day is refused.
    if (paid < m_invoice.issued)
        return Refusal{QStringLiteral("The invoice was issued on %1: it cannot have been paid "
                                      "before, on %2.")
                           .arg(FormatDayFullYear(m_invoice.issued), FormatDayFullYear(paid)),
                       PaidOn};
    return std::nullopt;
}

std::optional<QString> TInvoicePaymentForm::Problem() const {
    if (const std::optional<Refusal> r = refusal())
        return r->text;
    return std::nullopt;
}

void TInvoicePaymentForm::RecordClick() {
    if (const std::optional<Refusal> r = refusal()) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), r->text,
                    OkButton);
        r->field->setFocus();
        return;
    }
    try {
        // The amount is parsed again here; refusal has just passed, so it holds a value.
        InvoiceStore::RecordPayment(m_invoice.key, DateTime::toDate(PaidOn->dateValue()),
                                    typedCents());
        // The dialog is accepted only after the store call returns; a thrown error skips this
        // line.
        accept();
    } catch (const EInvoiceError& e) {
        // Both kinds of error show their own message and leave the dialog open for another try;
        // any other exception is not caught here.
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
    } catch (const EDatabaseError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
    }
}
