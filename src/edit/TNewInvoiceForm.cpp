/*
 * Builds and runs the new-invoice dialog. The client and the period choose which unbilled entries
 * LoadEntries reads into InvoiceEntriesModel, together with the client's currency. Ticking
 * entries, or changing the grouping, rounding or tax rate, reruns ShowTotals. Preview and Issue
 * both start from Draft, which gathers every control into an InvoiceRequest and drafts it from the
 * ticked entries. Issue checks the sender details, the draft's own problem and the user's
 * confirmation before InvoiceStore::Issue; it then keeps the tax rate and terms as defaults and
 * hands the issued invoice to SaveIssuedDocument.
 */
#include "edit/TNewInvoiceForm.h"

#include "base/DatePresets.h"
#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "dataset/DatabaseError.h"
#include "edit/DetailFormParts.h"
#include "edit/InvoiceEntriesModel.h"
#include "edit/IssuedDocumentFile.h"
#include "invoices/EInvoiceError.h"
#include "invoices/EInvoiceRowsChanged.h"
#include "invoices/InvoiceCurrency.h"
#include "invoices/InvoiceLines.h"
#include "invoices/InvoiceNumber.h"
#include "invoices/InvoiceRequest.h"
#include "invoices/InvoiceSender.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/WriteError.h"
#include "reports/InvoiceReport.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportError.h"
#include "reports/ReportPreview.h"
#include "widgets/TDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TNewInvoiceForm::TNewInvoiceForm(QWidget* parent, const QString& clientKey)
    : QDialog(parent), m_entries(new InvoiceEntriesModel(this)) {
    setObjectName(QStringLiteral("NewInvoiceForm"));
    setWindowTitle(QStringLiteral("New Invoice"));
    SetHelpPage(this, QStringLiteral("new-invoice"));
    auto* layout = new QVBoxLayout(this);
    // createChoices and createInvoiceOptions create the combo boxes and fields that the code below
    // fills and connects, so they run first.
    layout->addWidget(createChoices());
    Entries = new QTableView;
    Entries->setObjectName(QStringLiteral("Entries"));
    Entries->setAccessibleName(QStringLiteral("Unbilled entries"));
    Entries->setModel(m_entries);
    Entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    Entries->setTabKeyNavigation(false);
    Entries->verticalHeader()->hide();
    Entries->horizontalHeader()->setStretchLastSection(true);
    Entries->setMinimumHeight(220);
    TickAll = button("TickAll", QStringLiteral("Tick &all"));
    TickNone = button("TickNone", QStringLiteral("Tick n&one"));
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(TickAll);
    ticks->addWidget(TickNone);
    ticks->addStretch();
    layout->addWidget(
        DetailFormParts::BuddyLabel(QStringLiteral("&Unbilled billable entries:"), Entries));
    layout->addWidget(Entries, 1);
    layout->addLayout(ticks);
    layout->addWidget(createInvoiceOptions());
    Totals = new QLabel;
    Totals->setObjectName(QStringLiteral("Totals"));
    Totals->setAlignment(Qt::AlignRight);
    layout->addWidget(Totals);
    PreviewButton = button("PreviewButton", QStringLiteral("Pre&view"));
    IssueButton = button("IssueButton", QStringLiteral("&Issue..."));
    CloseButton = button("CloseButton", QStringLiteral("&Close"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(PreviewButton, QDialogButtonBox::ActionRole);
    buttons->addButton(IssueButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CloseButton, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    // Each client shows its name and carries its key as item data. findData selects the client by
    // key, and an unknown or empty key leaves the combo box on its first item.
    for (const InvoiceStore::ClientChoice& c : InvoiceStore::Clients())
        Client->addItem(c.name, c.key);
    if (const int at = Client->findData(clientKey); at >= 0)
        Client->setCurrentIndex(at);
    // Everything left to bill: a mid-month invoice finds the work, not "Nothing to bill".
    Period->setCurrentIndex(EverythingUnbilled);
    PeriodChosen(Period->currentIndex());

    // With Everything unbilled, the from date depends on the client, so it is computed again; any
    // other period keeps its dates and only reloads.
    connect(Client, &QComboBox::currentIndexChanged, this, [this] {
        if (Period->currentIndex() == EverythingUnbilled)
            PeriodChosen(EverythingUnbilled);
        else
            LoadEntries();
    });
    connect(Period, &QComboBox::activated, this, &TNewInvoiceForm::PeriodChosen);
    // PeriodChosen blocks these signals while it sets both dates, so one period change loads once
    // rather than once per date.
    connect(FromDate, &TDateEdit::dateChanged, this, &TNewInvoiceForm::LoadEntries);
    connect(ToDate, &TDateEdit::dateChanged, this, &TNewInvoiceForm::LoadEntries);
    connect(TickAll, &QPushButton::clicked, this, [this] { m_entries->TickAll(true); });
    connect(TickNone, &QPushButton::clicked, this, [this] { m_entries->TickAll(false); });
    connect(m_entries, &InvoiceEntriesModel::TicksChanged, this, &TNewInvoiceForm::ShowTotals);
    for (QComboBox* box : {Grouping, Rounding})
        connect(box, &QComboBox::currentIndexChanged, this, &TNewInvoiceForm::ShowTotals);
    connect(TaxRate, &QDoubleSpinBox::valueChanged, this, &TNewInvoiceForm::ShowTotals);
    connect(PreviewButton, &QPushButton::clicked, this, &TNewInvoiceForm::PreviewClick);
    connect(IssueButton, &QPushButton::clicked, this, &TNewInvoiceForm::IssueClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after every connection, including TicksChanged to ShowTotals.
    LoadEntries();
    resize(860, 640);
}

QWidget* TNewInvoiceForm::createChoices() {
    using DetailFormParts::BuddyLabel;
    auto* box = new QGroupBox(QStringLiteral("Client and Period"));
    box->setObjectName(QStringLiteral("ClientAndPeriod"));
    Client = new QComboBox;
    Client->setObjectName(QStringLiteral("Client"));
    Client->setMinimumWidth(260);
    Period = new QComboBox;
    Period->setObjectName(QStringLiteral("Period"));
    // Index 0 is Everything unbilled and the date presets follow it, which is why PeriodChosen
    // passes preset - 1 to DatePresets.
    Period->addItem(QStringLiteral("Everything unbilled"));
    Period->addItems(DatePresets::Captions());
    const auto dateEdit = [](const char* name, const QString& caption) {
        auto* edit = new TDateEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setPopupCaption(caption);
        return edit;
    };
    FromDate = dateEdit("FromDate", QStringLiteral("From"));
    ToDate = dateEdit("ToDate", QStringLiteral("To"));
    auto* form = new QFormLayout(box);
    form->addRow(BuddyLabel(QStringLiteral("Clie&nt:"), Client), Client);
    auto* days = new QHBoxLayout;
    days->addWidget(Period);
    days->addSpacing(12);
    days->addWidget(BuddyLabel(QStringLiteral("&From:"), FromDate));
    days->addWidget(FromDate);
    days->addWidget(BuddyLabel(QStringLiteral("&To:"), ToDate));
    days->addWidget(ToDate);
    days->addStretch();
    form->addRow(BuddyLabel(QStringLiteral("&Period:"), Period), days);
    return box;
}

QWidget* TNewInvoiceForm::createInvoiceOptions() {
    using DetailFormParts::BuddyLabel;
    auto* box = new QGroupBox(QStringLiteral("Invoice"));
    box->setObjectName(QStringLiteral("InvoiceOptions"));
    Grouping = new QComboBox;
    Grouping->setObjectName(QStringLiteral("Grouping"));
    Grouping->addItems(InvoiceLines::GroupingCaptions());
    Rounding = new QComboBox;
    Rounding->setObjectName(QStringLiteral("Rounding"));
    // Draft turns these combo indexes straight into InvoiceLines::Grouping and
    // InvoiceRounding::Step, so the caption lists must stay in enum order.
    Rounding->addItems(InvoiceRounding::Captions());
    Rounding->setToolTip(QStringLiteral("Rounds each entry's time on this invoice only; the "
                                        "recorded times stay as they are."));
    TaxRate = new QDoubleSpinBox;
    TaxRate->setObjectName(QStringLiteral("TaxRate"));
    // For example, a rate of 7.125 % fits within three decimals.
    TaxRate->setRange(0, 100);
    TaxRate->setDecimals(3);
    TaxRate->setSuffix(QStringLiteral(" %"));
    // Starts from the saved options; IssueClick stores the values used after a successful issue.
    TaxRate->setValue(options->InvoiceTaxRate);
    TermsDays = new QSpinBox;
    TermsDays->setObjectName(QStringLiteral("TermsDays"));
    TermsDays->setRange(0, 365);
    TermsDays->setSuffix(QStringLiteral(" days"));
    TermsDays->setValue(options->InvoiceTermsDays);
    Notes = new QPlainTextEdit;
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setTabChangesFocus(true);
    Notes->setFixedHeight(52);
    auto* form = new QFormLayout(box);
    auto* choices = new QHBoxLayout;
    choices->addWidget(Grouping);
    choices->addSpacing(12);
    choices->addWidget(BuddyLabel(QStringLiteral("&Rounding:"), Rounding));
    choices->addWidget(Rounding);
    choices->addSpacing(12);
    TimeRecord = new QCheckBox(tr("Add a ti&me record"));
    TimeRecord->setObjectName(QStringLiteral("TimeRecord"));
    TimeRecord->setToolTip(tr("Lists every entry billed after the lines, with its day, the time "
                              "it bills and its amount; they add up to the lines."));
    choices->addWidget(TimeRecord);
    choices->addStretch();
    form->addRow(BuddyLabel(QStringLiteral("&Lines:"), Grouping), choices);
    auto* money = new QHBoxLayout;
    money->addWidget(TaxRate);
    money->addSpacing(12);
    money->addWidget(BuddyLabel(QStringLiteral("Pa&yment due within:"), TermsDays));
    money->addWidget(TermsDays);
    money->addSpacing(12);
    ReverseCharge = new QCheckBox(QStringLiteral("Reverse c&harge"));
    ReverseCharge->setObjectName(QStringLiteral("ReverseCharge"));
    ReverseCharge->setToolTip(InvoiceRequest::ReverseChargeNote());
    // Reverse charge is only offered at a tax rate of exactly 0, and any other rate unticks it.
    // The lambda runs once now so the box matches the starting rate, and ReverseCharge is the
    // connection's context object.
    const auto taxChosen = [this](double rate) {
        ReverseCharge->setEnabled(rate == 0);
        if (rate != 0)
            ReverseCharge->setChecked(false);
    };
    taxChosen(TaxRate->value());
    connect(TaxRate, &QDoubleSpinBox::valueChanged, ReverseCharge, taxChosen);
    money->addWidget(ReverseCharge);
    money->addStretch();
    form->addRow(BuddyLabel(QStringLiteral("Ta&x rate:"), TaxRate), money);
    form->addRow(BuddyLabel(QStringLiteral("Not&es:"), Notes), Notes);
    BillingRule = new QLabel(InvoiceLines::BillingRule());
    BillingRule->setObjectName(QStringLiteral("BillingRule"));
    BillingRule->setWordWrap(true);
    form->addRow(BillingRule);
    return box;
}

void TNewInvoiceForm::PeriodChosen(int preset) {
    // Every range ends today except a preset's, which DatePresets::RangeOf computes from today.
    const QDate today = Clock::now().date();
    DatePresets::Range range{today, today};
    if (preset != EverythingUnbilled) {
        // For example, the third item in Period (index 2) asks for preset 1.
        range = DatePresets::RangeOf(preset - 1, today);
    } else if (Client->currentIndex() >= 0) {
        try {
            // A client with no unbilled entry starts today. After a read error, from stays at
            // today.
            range.from =
                InvoiceStore::OldestUnbilled(Client->currentData().toString()).value_or(today);
        } catch (const EDatabaseError& e) {
            ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                        QStringLiteral("The entries could not be read.\r\n\r\n") + e.message(),
                        OkButton);
        }
        // An oldest unbilled entry dated after today is brought back to today, so from is never
        // after to.
        range.from = std::min(range.from, today);
    }
    // Without these blocks, setting FromDate would load with the old ToDate, and then load again.
    const QSignalBlocker blockFrom(FromDate);
    const QSignalBlocker blockTo(ToDate);
    FromDate->setDateValue(DateTime::fromDate(range.from));
    ToDate->setDateValue(DateTime::fromDate(range.to));
    LoadEntries();
}

void TNewInvoiceForm::LoadEntries() {
    const QDate from = FromDate->date();
    const QDate to = ToDate->date();
    QList<BillableEntry> entries;
    // Without a client, or with an invalid or reversed range, nothing is read and the model is
    // emptied. The currency is read only after the entries were read without an error.
    if (Client->currentIndex() >= 0 && from.isValid() && to.isValid() && from <= to) {
        try {
            entries = InvoiceStore::Unbilled(Client->currentData().toString(), from, to);
            m_currency = InvoiceStore::CurrencyOf(Client->currentData().toString());
        } catch (const EDatabaseError& e) {
            ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                        QStringLiteral("The entries could not be read.\r\n\r\n") + e.message(),
                        OkButton);
        }
    }
    m_entries->SetEntries(entries);
    Entries->resizeColumnsToContents();
}

// Only the ticked entries go into the draft. billTo is left for PreviewClick and IssueClick, so
// recomputing totals does not read the client's address.
InvoiceDraft TNewInvoiceForm::Draft() const {
    InvoiceRequest request;
    request.clientKey = Client->currentData().toString();
    request.clientName = Client->currentText();
    request.from = FromDate->date();
    request.to = ToDate->date();
    request.grouping = InvoiceLines::Grouping(Grouping->currentIndex());
    request.rounding = InvoiceRounding::Step(Rounding->currentIndex());
    request.taxRate = TaxRate->value();
    request.currency = m_currency;
    request.termsDays = TermsDays->value();
    request.notes = Notes->toPlainText();
    request.reverseCharge = ReverseCharge->isChecked();
    request.timeRecord = TimeRecord->isChecked();
    return request.Draft(m_entries->Ticked());
}

void TNewInvoiceForm::ShowTotals() {
    const InvoiceDraft draft = Draft();
    m_entries->ShowBilling(draft.billed);
    // These follow the drafted lines only when there are no rows; with rows, they are set again at
    // the end from the ticked count.
    PreviewButton->setEnabled(!draft.lines.isEmpty());
    IssueButton->setEnabled(!draft.lines.isEmpty());
    if (m_entries->rowCount() == 0) {
        Totals->setText(QStringLiteral("Nothing to bill: the client has no unbilled billable "
                                       "time or expenses in this period."));
        return;
    }
    const InvoiceTotals t = draft.Totals();
    const auto money = [&draft](qint64 cents) {
        return InvoiceCurrency::Amount(cents, draft.currency);
    };
    // The label shows rich text, so the gap uses non-breaking spaces and the total can be bold.
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp; ");
    const qsizetype ticked = m_entries->Ticked().size();
    // For example, "1 entry ticked" or "3 entries ticked".
    QString text = QStringLiteral("%1 %2 ticked")
                       .arg(ticked)
                       .arg(ticked == 1 ? QStringLiteral("entry") : QStringLiteral("entries"));
    // Appends InvoiceLines::LeftOutText, built from the number of entries in draft.leftOut and the
    // current locale.
    if (!draft.leftOut.isEmpty())
        text +=
            QStringLiteral(" (%1)").arg(InvoiceLines::LeftOutText(draft.leftOut.size(), QLocale()));
    Totals->setText(text + gap + QStringLiteral("Net %1").arg(money(t.net)) + gap +
                    QStringLiteral("Tax %1").arg(money(t.tax)) + gap +
                    QStringLiteral("<b>Total %1</b>").arg(money(t.gross)));
    // For example, 3 rows with none ticked leave both buttons disabled.
    PreviewButton->setEnabled(ticked > 0);
    IssueButton->setEnabled(ticked > 0);
}

void TNewInvoiceForm::PreviewClick() {
    try {
        InvoiceDraft draft = Draft();
        draft.billTo = InvoiceStore::BillTo(draft.clientKey);
        // Lays the report out on the printer's paper size. If building the report or reading the
        // address throws, the error is shown and no preview opens.
        InvoiceReport invoice(draft, PrinterPaperSize());
        ReportPreview preview(this);
        preview.setReport(&invoice.report());
        ExecModal(preview);
    } catch (const ReportError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
    } catch (const EDatabaseError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
    }
}

void TNewInvoiceForm::IssueClick() {
    // A client's accounts department pays no invoice that does not say who is to be paid.
    if (InvoiceSender::FromOptions(*options).IsEmpty()) {
        ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QStringLiteral("Who sends this invoice? Fill in your business name, address, "
                                   "tax number and bank details under Options..., tab \"Your "
                                   "business\", then issue it: every invoice prints them at its "
                                   "head and foot."),
                    OkButton);
        return;
    }
    InvoiceDraft draft = Draft();
    // Stops the issue on any problem the draft reports about itself, before the user is asked to
    // confirm.
    if (const std::optional<QString> problem = draft.Problem()) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), *problem,
                    OkButton);
        return;
    }
    const InvoiceTotals totals = draft.Totals();
    // Only Yes goes on; any other answer leaves the draft as it is.
    if (ShowMessage(
            MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
            QStringLiteral("Issue the invoice to %1 for %2, billing %3 entries?\r\n\r\nIt "
                           "gets the next number, and its entries are marked as billed.")
                .arg(draft.clientName, InvoiceCurrency::Amount(totals.gross, draft.currency))
                .arg(draft.billed.size()),
            YesButton | NoAnswerButton) != YesButton)
        return;
    const QString pattern = InvoiceNumber::PatternOf(options->InvoiceNumberPattern);
    try {
        draft.billTo = InvoiceStore::BillTo(draft.clientKey);
        // Returns the issued invoice. The options are updated only after it succeeds, so a failed
        // issue keeps the old defaults.
        const InvoiceDraft issued = InvoiceStore::Issue(draft, pattern);
        options->InvoiceTaxRate = TaxRate->value();
        options->InvoiceTermsDays = TermsDays->value();
        try {
            options->Save();
        } catch (const EWriteError&) {
            // The invoice is what matters; the choices are offered again next time.
        }
        // The issued invoice is handed to SaveIssuedDocument before the dialog closes.
        SaveIssuedDocument(this, issued);
        accept();
    } catch (const EInvoiceRowsChanged& e) {
        if (ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                        e.message() + QStringLiteral("\r\n\r\nRead the entries again?"),
                        YesButton | NoAnswerButton) == YesButton)
            LoadEntries();
    } catch (const EInvoiceError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
        // Entries are always reloaded after an invoice error, so the table shows the current
        // unbilled entries.
        LoadEntries();
    } catch (const EDatabaseError& e) {
        // A database error leaves the entries as shown and the dialog open.
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("The invoice was not issued.\r\n\r\n") + e.message(), OkButton);
    }
}
