/*
 * Shows an issued invoice's lines as a ticked list. Lines credited earlier are greyed, and the
 * totals of a draft credit note are redrawn whenever a tick changes. Issuing asks for
 * confirmation, then InvoiceStore creates the note numbered by the options' pattern, the note's
 * document is saved and the dialog closes. An invoice-rule or database error is shown in a message
 * box and leaves the dialog open.
 */
#include "edit/TCreditNoteForm.h"

#include "base/TProgramOptions.h"
#include "dataset/DatabaseError.h"
#include "edit/DetailFormParts.h"
#include "edit/IssuedDocumentFile.h"
#include "invoices/EInvoiceError.h"
#include "invoices/InvoiceCurrency.h"
#include "invoices/InvoiceNumber.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void showError(const QString& text) {
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), text, OkButton);
}

} // namespace

TCreditNoteForm::TCreditNoteForm(QWidget* parent, const InvoiceDraft& invoice)
    : QDialog(parent), m_invoice(invoice) {
    setObjectName(QStringLiteral("CreditNoteForm"));
    setWindowTitle(tr("Credit Note"));
    SetHelpPage(this, QStringLiteral("invoices"));
    // A failed read of the earlier credits is only reported. m_earlier keeps its default value and
    // the dialog is still built.
    try {
        m_earlier = InvoiceStore::Credited(invoice.key);
    } catch (const EDatabaseError& e) {
        showError(e.message());
    }
    auto* layout = new QVBoxLayout(this);
    About =
        new QLabel(tr("A credit note of invoice %1 of %2 to %3 takes back the lines ticked "
                      "below, with the next number. The invoice itself stays as it was "
                      "issued; the entries of the lines taken back can be billed again.")
                       .arg(invoice.number, FormatDayFullYear(invoice.issued), invoice.clientName));
    About->setObjectName(QStringLiteral("About"));
    About->setWordWrap(true);
    layout->addWidget(About);
    Lines = new QListWidget;
    Lines->setObjectName(QStringLiteral("Lines"));
    // Exactly one row is added per invoice line, so a row index equals that line's position in
    // invoice.lines, which Chosen relies on.
    for (const InvoiceLine& line : std::as_const(invoice.lines)) {
        const bool credited = m_earlier.lines.contains(line.key);
        // A one-day line shows a single date; a line whose last day differs shows both dates
        // joined by a dash, then its description and its amount in the invoice's currency.
        QString text =
            QStringLiteral("%1   %2   %3   %4")
                .arg(QString::number(Lines->count() + 1),
                     FormatDayFullYear(line.firstDay) +
                         (line.lastDay != line.firstDay
                              ? QStringLiteral(" – ") + FormatDayFullYear(line.lastDay)
                              : QString()),
                     line.description, InvoiceCurrency::Amount(line.cents, invoice.currency));
        if (credited)
            text += tr("   (credited)");
        auto* item = new QListWidgetItem(text, Lines);
        // A line credited before stays in its place, greyed and unticked.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        if (!credited)
            flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        item->setFlags(flags);
        // A credited row lacks ItemIsEnabled, so the person cannot tick it and tickAll skips it;
        // it therefore never reaches Chosen.
        item->setCheckState(credited ? Qt::Unchecked : Qt::Checked);
    }
    layout->addWidget(DetailFormParts::BuddyLabel(tr("&Lines to take back:"), Lines));
    layout->addWidget(Lines, 1);
    TickAll = new QPushButton(tr("Tick &all"));
    TickAll->setObjectName(QStringLiteral("TickAll"));
    TickNone = new QPushButton(tr("Tick n&one"));
    TickNone->setObjectName(QStringLiteral("TickNone"));
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(TickAll);
    ticks->addWidget(TickNone);
    ticks->addStretch();
    layout->addLayout(ticks);
    Totals = new QLabel;
    Totals->setObjectName(QStringLiteral("Totals"));
    Totals->setAlignment(Qt::AlignRight);
    layout->addWidget(Totals);
    IssueButton = new QPushButton(tr("&Issue Credit Note..."));
    IssueButton->setObjectName(QStringLiteral("IssueButton"));
    CloseButton = new QPushButton(tr("&Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(IssueButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CloseButton, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    // Changes enabled rows only; each change emits itemChanged, so the totals are redrawn once for
    // every row it touches.
    const auto tickAll = [this](Qt::CheckState state) {
        for (int row = 0; row < Lines->count(); ++row) {
            if (Lines->item(row)->flags() & Qt::ItemIsEnabled)
                Lines->item(row)->setCheckState(state);
        }
    };
    connect(TickAll, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    connect(TickNone, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    // Connected only after the rows are filled, so building them triggers no totals; ShowTotals is
    // called once at the end instead.
    connect(Lines, &QListWidget::itemChanged, this, &TCreditNoteForm::ShowTotals);
    connect(IssueButton, &QPushButton::clicked, this, &TCreditNoteForm::IssueClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    ShowTotals();
    resize(720, 420);
}

// The indexes of the ticked rows, in row order, which are also the positions of those lines in the
// invoice.
QList<qsizetype> TCreditNoteForm::Chosen() const {
    QList<qsizetype> chosen;
    for (int row = 0; row < Lines->count(); ++row) {
        if (Lines->item(row)->checkState() == Qt::Checked)
            chosen << row;
    }
    return chosen;
}

// Builds a draft note dated today from the ticked rows and the earlier credits, only to total it.
// An invoice-rule error replaces the totals and disables Issue until the ticks change again.
void TCreditNoteForm::ShowTotals() {
    try {
        const InvoiceTotals t =
            CreditNote::Draft(m_invoice, Chosen(), m_earlier, Clock::now().date()).Totals();
        // The &nbsp; entities and <b> make the label show rich text, so the spacing survives and
        // the total is bold.
        Totals->setText(tr("Net %1&nbsp;&nbsp;&nbsp; Tax %2&nbsp;&nbsp;&nbsp; <b>Total %3</b>")
                            .arg(InvoiceCurrency::Amount(t.net, m_invoice.currency),
                                 InvoiceCurrency::Amount(t.tax, m_invoice.currency),
                                 InvoiceCurrency::Amount(t.gross, m_invoice.currency)));
        IssueButton->setEnabled(true);
    } catch (const EInvoiceError& e) {
        // Escaped because the same label shows rich text for the totals, so markup in the message
        // would otherwise be rendered.
        Totals->setText(e.message().toHtmlEscaped());
        IssueButton->setEnabled(false);
    }
}

void TCreditNoteForm::IssueClick() {
    const QList<qsizetype> chosen = Chosen();
    // Anything but Yes returns without issuing. The count is worded for one line or many, so 1
    // gives "1 line" and 3 gives "3 lines".
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    tr("Issue a credit note of invoice %1, taking back %2?\r\n\r\nIt gets the "
                       "next number, and the entries of those lines can be billed again.")
                        .arg(m_invoice.number,
                             chosen.size() == 1 ? tr("1 line") : tr("%1 lines").arg(chosen.size())),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    try {
        // The store makes the note from the same ticked rows that the totals used, with the next
        // number under the options' pattern.
        const InvoiceDraft note = InvoiceStore::Credit(
            m_invoice, chosen, InvoiceNumber::PatternOf(options->InvoiceNumberPattern));
        SaveIssuedDocument(this, note);
        // The dialog closes only after the note has been stored and its document saved; an
        // EInvoiceError or EDatabaseError keeps it open, with the message shown.
        accept();
    } catch (const EInvoiceError& e) {
        showError(e.message());
    } catch (const EDatabaseError& e) {
        // A database failure is shown after a first line saying that no credit note was issued.
        showError(tr("No credit note was issued.\r\n\r\n") + e.message());
    }
}
