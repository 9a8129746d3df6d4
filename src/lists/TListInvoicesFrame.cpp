#include "lists/TListInvoicesFrame.h"

#include "base/SharedHelpers.h"
#include "base/TSQLFilter.h"
#include "dataset/DatabaseError.h"
#include "dataset/TClientDataset.h"
#include "edit/TCreditNoteForm.h"
#include "edit/TInvoicePaymentForm.h"
#include "edit/TNewInvoiceForm.h"
#include "invoices/EInvoiceError.h"
#include "invoices/InvoiceCurrency.h"
#include "invoices/InvoiceMoney.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "reports/InvoiceReport.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportError.h"
#include "reports/ReportPreview.h"
#include "widgets/TDateEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTableView>

namespace {

QString OverdueStatus() {
    return QStringLiteral("Overdue");
}

void showError(const QString& text) {
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), text, OkButton);
}

} // namespace

TListInvoicesFrame::TListInvoicesFrame(QWidget* parent)
    : TBaseListFrame(parent), ClientName(new QLineEdit), Status(new QComboBox),
      IssuedFrom(new TDateEdit), IssuedTo(new TDateEdit),
      MarkPaidAction(new QAction(QStringLiteral("&Mark as Paid"), this)),
      CancelInvoiceAction(new QAction(QStringLiteral("Cance&l Invoice"), this)),
      CreditNoteAction(new QAction(tr("C&redit Note..."), this)) {
    setObjectName(QStringLiteral("ListInvoicesFrame"));
    ClientName->setObjectName(QStringLiteral("ClientName"));
    ClientName->setFixedWidth(200);
    Status->setObjectName(QStringLiteral("Status"));
    Status->addItems({QStringLiteral("All"), QStringLiteral("Issued"), QStringLiteral("Paid"),
                      QStringLiteral("Cancelled"), QStringLiteral("Credited"),
                      QStringLiteral("Credit note"), OverdueStatus()});
    IssuedFrom->setObjectName(QStringLiteral("IssuedFrom"));
    IssuedTo->setObjectName(QStringLiteral("IssuedTo"));
    AddSearchField(QStringLiteral("&Client Name:"), ClientName);
    AddSearchField(QStringLiteral("&Status:"), Status);
    AddSearchField(QStringLiteral("Issued Fro&m:"), IssuedFrom);
    AddSearchField(QStringLiteral("Issued Unt&il:"), IssuedTo);
    connect(ClientName, &QLineEdit::returnPressed, FindAction, &QAction::trigger);
    MarkPaidAction->setObjectName(QStringLiteral("MarkPaidAction"));
    CancelInvoiceAction->setObjectName(QStringLiteral("CancelInvoiceAction"));
    CreditNoteAction->setObjectName(QStringLiteral("CreditNoteAction"));
    CreditNoteAction->setToolTip(tr("Correct an issued or paid invoice by a credit note: it takes "
                                    "back the lines you choose, and their entries can be billed "
                                    "again."));
}

void TListInvoicesFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("invoices"));
    FExportFieldNames =
        QStringLiteral("IN_NUMBER,IN_CLIENTNAME,IN_ISSUEDATE,IN_DUEDATE,"
                       "IN_PERIODFROM,IN_PERIODTO,IN_NET,IN_TAX,IN_GROSS,IN_STATUS");
    FExportCaptions = QStringLiteral("Number,\"Client Name\",\"Issue Date\",\"Due Date\",\"Period "
                                     "From\",\"Period To\",Net,Tax,Gross,Status");
    FExportKinds.money = {QStringLiteral("IN_NET"), QStringLiteral("IN_TAX"),
                          QStringLiteral("IN_GROSS")};
    FListTitle = QStringLiteral("Invoices");
}

void TListInvoicesFrame::InitList() {
    SetGridSection(QStringLiteral("ListInvoices"));
    TBaseListFrame::InitList();
    // An invoice is made and shown by its own windows, and never deleted.
    for (QAction* action : {NewAction, EditAction, DeleteAction})
        disconnect(action, &QAction::triggered, this, nullptr);
    disconnect(DBAdvStringGrid1, &QTableView::doubleClicked, this, nullptr);
    EditAction->setText(QStringLiteral("&Open"));
    EditAction->setToolTip(
        QStringLiteral("Show the invoice as it was issued, to print or save it."));
    NewAction->setToolTip(QStringLiteral("Make an invoice of a client's unbilled work."));
    SetToolButtonVisible(DeleteAction, false);
    DeleteAction->setEnabled(false);
    connect(NewAction, &QAction::triggered, this, &TListInvoicesFrame::NewInvoice);
    connect(EditAction, &QAction::triggered, this, &TListInvoicesFrame::OpenInvoice);
    connect(DBAdvStringGrid1, &QTableView::doubleClicked, this, &TListInvoicesFrame::OpenInvoice);
    AddPageCommand(MarkPaidAction);
    AddPageCommand(CreditNoteAction);
    AddPageCommand(CancelInvoiceAction);
    connect(MarkPaidAction, &QAction::triggered, this, &TListInvoicesFrame::MarkPaid);
    connect(CreditNoteAction, &QAction::triggered, this, &TListInvoicesFrame::CreditInvoice);
    connect(CancelInvoiceAction, &QAction::triggered, this, &TListInvoicesFrame::CancelInvoice);
}

void TListInvoicesFrame::DefineColumns() {
    const std::pair<const char*, const char*> columns[] = {{"IN_NUMBER", "Number"},
                                                           {"IN_CLIENTNAME", "Client Name"},
                                                           {"IN_ISSUEDATE", "Issue Date"},
                                                           {"IN_DUEDATE", "Due Date"},
                                                           {"IN_NET", "Net"},
                                                           {"IN_GROSS", "Gross"},
                                                           {"IN_CREDITED", "Credited"},
                                                           {"IN_PAID", "Paid"},
                                                           {"IN_OUTSTANDING", "Outstanding"},
                                                           {"IN_OVERDUE", "Overdue"},
                                                           {"IN_STATUS", "Status"}};
    for (const auto& [field, title] : columns)
        AddColumn(QLatin1String(field), QLatin1String(title));
}

void TListInvoicesFrame::LoadList() {
    FSortFields = ReadSortOrder();
    if (FSortFields == QLatin1String(" ")) {
        FSortFields = QStringLiteral("IN_ISSUEDATE,IN_NUMBER");
        FSortDirection = QStringLiteral("DESC");
    } else {
        FSortDirection.clear();
    }
    TSQLFilter filter(GetTableName());
    filter.AddLeftJoin(InvoiceStore::BalanceTable(Clock::now().date()), QStringLiteral("BA_IN"),
                       GetKeyField());
    filter.AddMatch(QStringLiteral("IN_CLIENTNAME"), ClientName->text() + QLatin1Char('%'),
                    QString());
    // Overdue: issued, and due before today.
    const bool overdue = Status->currentText() == OverdueStatus();
    if (Status->currentIndex() > 0)
        filter.AddEquals(QStringLiteral("IN_STATUS"),
                         overdue ? QStringLiteral("Issued") : Status->currentText(), false,
                         QStringLiteral("AND"));
    if (overdue)
        filter.AddDateRange(QStringLiteral("IN_DUEDATE"), QStringLiteral("AND"),
                            DateTime::fromDate(QDate(1900, 1, 1)),
                            DateTime::fromDate(Clock::now().date().addDays(-1)));
    if (!IssuedFrom->isBlank() || !IssuedTo->isBlank())
        filter.AddDateRange(QStringLiteral("IN_ISSUEDATE"), QStringLiteral("AND"),
                            IssuedFrom->dateValue(), IssuedTo->dateValue());
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    TBaseListFrame::LoadList();
}

void TListInvoicesFrame::ShowOverdue() {
    ClearSearchFields();
    Status->setCurrentText(OverdueStatus());
    LoadList();
}

void TListInvoicesFrame::ApplyFilter() {
    LoadList();
}

void TListInvoicesFrame::ClearSearchFields() {
    ClientName->clear();
    Status->setCurrentIndex(0);
    IssuedFrom->setDateValue(0);
    IssuedTo->setDateValue(0);
}

int TListInvoicesFrame::CountSearchCriteria() {
    return (Status->currentIndex() > 0 ? 1 : 0) + (IssuedFrom->isBlank() ? 0 : 1) +
           (IssuedTo->isBlank() ? 0 : 1);
}

QString TListInvoicesFrame::DBAdvStringGrid1GetDisplText(const QString& Field,
                                                         const QVariant& Value,
                                                         const QString& Text) const {
    if (Field == QLatin1String("IN_ISSUEDATE") || Field == QLatin1String("IN_DUEDATE"))
        return Value.isNull() ? QString() : FormatDateFullYear(Value.toDouble());
    if (Field == QLatin1String("IN_NET") || Field == QLatin1String("IN_GROSS") ||
        Field == QLatin1String("IN_PAID") || Field == QLatin1String("IN_OUTSTANDING"))
        return FormatAmount(Value.toDouble());
    // Only what a credit note took back: blank for the rest.
    if (Field == QLatin1String("IN_CREDITED"))
        return Value.isNull() || Value.toDouble() == 0 ? QString() : FormatAmount(Value.toDouble());
    // Blank for what is not overdue, so those that are stand out.
    if (Field == QLatin1String("IN_OVERDUE"))
        return InvoiceMoney::CentsOf(Value.toDouble()) == 0 ? QString()
                                                            : FormatAmount(Value.toDouble());
    return Text;
}

void TListInvoicesFrame::ListRefreshed() {
    // Per currency: amounts of two currencies do not add up.
    QMap<QString, InvoiceBalance> sums;
    if (ListDataset->active()) {
        const auto cents = [this](int row, const char* field) {
            return InvoiceMoney::CentsOf(
                ListDataset->valueAt(row, ListDataset->fieldIndex(QLatin1String(field)))
                    .toDouble());
        };
        const int currency = ListDataset->fieldIndex(QStringLiteral("IN_CURRENCY"));
        for (int row = 0; row < ListDataset->recordCount(); ++row) {
            InvoiceBalance& sum = sums[ListDataset->valueAt(row, currency).toString()];
            sum.paid += cents(row, "IN_PAID");
            sum.outstanding += cents(row, "IN_OUTSTANDING");
            sum.overdue += cents(row, "IN_OVERDUE");
        }
    }
    const auto total = [&sums](qint64 InvoiceBalance::*figure) {
        QStringList amounts;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            amounts << InvoiceCurrency::Amount(it.value().*figure, it.key());
        return amounts.isEmpty() ? FormatAmount(0) : amounts.join(QStringLiteral(" + "));
    };
    StatusPanel(1)->setText(QStringLiteral("Paid: %1    Outstanding: %2    Overdue: %3")
                                .arg(total(&InvoiceBalance::paid),
                                     total(&InvoiceBalance::outstanding),
                                     total(&InvoiceBalance::overdue)));
}

void TListInvoicesFrame::PrepareReport() {
    FReportName = QStringLiteral("listinvoices");
    m_billed = {};
    m_unpaid = 0;
    WithoutGridUpdates([this] {
        ListDataset->setSortFields({QStringLiteral("IN_ISSUEDATE"), QStringLiteral("IN_NUMBER")});
        for (int row = 0; row < ListDataset->recordCount(); ++row) {
            ListDataset->moveTo(row);
            const QString status = ListDataset->asString(QStringLiteral("IN_STATUS"));
            if (status == QLatin1String("Cancelled"))
                continue;
            const auto cents = [this](const char* field) {
                return InvoiceMoney::CentsOf(ListDataset->value(QLatin1String(field)).toDouble());
            };
            m_billed.net += cents("IN_NET");
            m_billed.tax += cents("IN_TAX");
            m_billed.gross += cents("IN_GROSS");
            m_unpaid += cents("IN_OUTSTANDING");
        }
    });
}

std::optional<QString> TListInvoicesFrame::ReporterGetValue(const QString& Name) {
    const auto money = [](qint64 cents) { return FormatAmount(InvoiceMoney::AmountOf(cents)); };
    const auto column = [this](const char* field) {
        const QVariant amount = ListDataset->value(QLatin1String(field));
        return amount.isNull() ? QString() : FormatAmount(amount.toDouble());
    };
    if (Name == QLatin1String("NetAmount"))
        return column("IN_NET");
    if (Name == QLatin1String("TaxAmount"))
        return column("IN_TAX");
    if (Name == QLatin1String("GrossAmount"))
        return column("IN_GROSS");
    if (Name == QLatin1String("TotalNet"))
        return money(m_billed.net);
    if (Name == QLatin1String("TotalTax"))
        return money(m_billed.tax);
    if (Name == QLatin1String("TotalGross"))
        return money(m_billed.gross);
    if (Name == QLatin1String("UnpaidGross"))
        return money(m_unpaid);
    if (Name == QLatin1String("InvoiceCount")) {
        const int count = ListDataset->recordCount();
        return count == 1 ? QStringLiteral("1 invoice")
                          : QStringLiteral("%1 invoices").arg(QLocale().toString(count));
    }
    return std::nullopt;
}

QString TListInvoicesFrame::currentInvoiceKey() const {
    if (!ListDataset->active() || ListDataset->isEmpty())
        return QString();
    return ListDataset->asString(GetKeyField());
}

void TListInvoicesFrame::NewInvoice() {
    TNewInvoiceForm form(window());
    if (ExecModal(form) == QDialog::Accepted)
        LoadList();
}

std::optional<InvoiceDraft> TListInvoicesFrame::currentInvoice() const {
    const QString key = currentInvoiceKey();
    if (key.isEmpty())
        return std::nullopt;
    std::optional<InvoiceDraft> invoice = InvoiceStore::Load(key);
    if (!invoice)
        showError(QStringLiteral("The invoice no longer exists."));
    return invoice;
}

void TListInvoicesFrame::OpenInvoice() {
    try {
        const std::optional<InvoiceDraft> invoice = currentInvoice();
        if (!invoice)
            return;
        InvoiceReport report(*invoice, PrinterPaperSize());
        ReportPreview preview(window());
        preview.setReport(&report.report());
        ExecModal(preview);
    } catch (const ReportError& e) {
        showError(e.message());
    } catch (const EDatabaseError& e) {
        showError(e.message());
    }
}

void TListInvoicesFrame::MarkPaid() {
    const QString key = currentInvoiceKey();
    if (key.isEmpty())
        return;
    try {
        // A gone invoice is said and the list read again.
        const std::optional<InvoiceDraft> invoice = currentInvoice();
        if (invoice && invoice->status != QLatin1String("Issued")) {
            showError(QStringLiteral("Invoice %1 is %2: only an issued invoice takes a payment.")
                          .arg(invoice->number, invoice->status.toLower()));
        } else if (invoice) {
            TInvoicePaymentForm form({key, invoice->number, invoice->issued, invoice->currency,
                                      InvoiceStore::Outstanding(key)},
                                     window());
            if (ExecModal(form) != QDialog::Accepted)
                return;
        }
    } catch (const EDatabaseError& e) {
        showError(e.message());
    }
    ShowAgain(key);
}

void TListInvoicesFrame::CreditInvoice() {
    const QString key = currentInvoiceKey();
    if (key.isEmpty())
        return;
    try {
        // A gone invoice is said and the list read again.
        const std::optional<InvoiceDraft> invoice = currentInvoice();
        if (invoice && invoice->credits) {
            showError(tr("%1 is a credit note: it is not credited again.").arg(invoice->number));
        } else if (invoice && !CreditNote::Creditable(invoice->status)) {
            showError(tr("Invoice %1 is %2: only an issued or paid invoice is credited.")
                          .arg(invoice->number, invoice->status.toLower()));
        } else if (invoice) {
            TCreditNoteForm form(window(), *invoice);
            ExecModal(form);
        }
    } catch (const EDatabaseError& e) {
        showError(e.message());
    }
    ShowAgain(key);
}

void TListInvoicesFrame::CancelInvoice() {
    const QString key = currentInvoiceKey();
    if (key.isEmpty())
        return;
    const QString number = ListDataset->asString(QStringLiteral("IN_NUMBER"));
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    tr("Cancel invoice %1? Only an invoice not yet sent is cancelled; one the "
                       "client has is corrected by a credit note. It keeps its number, marked "
                       "cancelled, and its entries can be billed again.")
                        .arg(number),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    try {
        InvoiceStore::Cancel(key);
    } catch (const EInvoiceError& e) {
        showError(e.message());
    } catch (const EDatabaseError& e) {
        showError(e.message());
    }
    ShowAgain(key);
}

void TListInvoicesFrame::ShowAgain(const QString& key) {
    LoadList();
    ListDataset->locate(GetKeyField(), key);
}
