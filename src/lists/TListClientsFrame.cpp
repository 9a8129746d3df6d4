#include "lists/TListClientsFrame.h"

#include "base/TSQLFilter.h"
#include "data/ChildRows.h"
#include "data/RunningTimers.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "edit/TClientDetailForm.h"
#include "edit/TNewInvoiceForm.h"
#include "invoices/InvoiceStore.h"
#include "lists/BilledRows.h"
#include "lists/ChildRowsRefusal.h"
#include "lists/ListIcons.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"
#include "reports/ReportHeaders.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

TListClientsFrame::TListClientsFrame(QWidget* parent)
    : TBaseListFrame(parent), ClientName(new QLineEdit) {
    setObjectName(QStringLiteral("ListClientsFrame"));
    ClientName->setObjectName(QStringLiteral("ClientName"));
    ClientName->setFixedWidth(200);
    AddSearchField(QStringLiteral("&Client Name:"), ClientName);
    connect(ClientName, &QLineEdit::returnPressed, FindAction, &QAction::trigger);
    auto* newInvoice =
        new QAction(ListIcons::Get(ListIcon::Invoice), QStringLiteral("New &Invoice"), this);
    newInvoice->setObjectName(QStringLiteral("NewInvoiceAction"));
    newInvoice->setToolTip(QStringLiteral("Bill this client's unbilled time and expenses."));
    newInvoice->setStatusTip(newInvoice->toolTip());
    connect(newInvoice, &QAction::triggered, this, &TListClientsFrame::NewInvoice);
    AddPageCommand(newInvoice);
}

void TListClientsFrame::NewInvoice() {
    const QString key = ListDataset->active() && !ListDataset->isEmpty()
                            ? ListDataset->asString(GetKeyField())
                            : QString();
    TNewInvoiceForm form(window(), key);
    ExecModal(form);
}

void TListClientsFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("clients"));
    FExportFieldNames = QStringLiteral(
        "CL_NAME,CL_CONTACT,CL_ADDRESSLINE1,CL_ADDRESSLINE2,CL_SUBURB,CL_STATE,CL_POSTCODE,"
        "CL_PHONE,CL_FAX,CL_MOBILE,CL_EMAIL,CL_DEFAULTRATE,CL_NOTES,CL_CREATEDATE,CL_UPDATEDATE");
    FExportCaptions = QStringLiteral(
        "\"Client Name\",\"Contact Name\",\"Address Line 1\",\"Address Line 2\",Suburb,State,"
        "\"Post Code\",\"Phone No.\",\"Fax No.\",\"Mobile No.\",\"Email Address\","
        "\"Default Rate\",Notes,\"Create Date\",\"Update Date\"");
    FDetailFormClass = [](QWidget* parent) { return std::make_unique<TClientDetailForm>(parent); };
    FListTitle = QStringLiteral("Clients");
    FExportKinds.rates = {QStringLiteral("CL_DEFAULTRATE")};
}

void TListClientsFrame::InitList() {
    SetGridSection(QStringLiteral("ListClients"));
    TBaseListFrame::InitList();
}

void TListClientsFrame::DefineColumns() {
    const std::pair<const char*, const char*> columns[] = {{"CL_NAME", "Client Name"},
                                                           {"CL_CONTACT", "Contact Name"},
                                                           {"CL_ADDRESSLINE1", "Address Line 1"},
                                                           {"CL_ADDRESSLINE2", "Address Line 2"},
                                                           {"CL_SUBURB", "Suburb"},
                                                           {"CL_POSTCODE", "Post Code"},
                                                           {"CL_STATE", "State"},
                                                           {"CL_MOBILE", "Mobile No."},
                                                           {"CL_PHONE", "Phone No."},
                                                           {"CL_FAX", "Fax No."},
                                                           {"CL_EMAIL", "Email Address"}};
    for (const auto& [field, title] : columns)
        AddColumn(QLatin1String(field), QLatin1String(title));
}

void TListClientsFrame::LoadList() {
    FSortFields = ReadSortOrder();
    if (FSortFields == QLatin1String(" "))
        FSortFields = QStringLiteral("CL_NAME");
    else
        FSortDirection.clear();
    TSQLFilter filter(GetTableName());
    // Every client: the search narrows the rows in memory (ApplyFilter) and
    // stays on through every reload.
    filter.AddMatch(QStringLiteral("CL_NAME"), QStringLiteral("%"), QString());
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    TBaseListFrame::LoadList();
}

void TListClientsFrame::ApplyFilter() {
    SetFilterText(QStringLiteral("CL_NAME LIKE ") +
                  TSQLFilter::Quoted(ClientName->text() + QLatin1Char('%')));
    TBaseListFrame::ApplyFilter();
}

void TListClientsFrame::PrepareReport() {
    WithoutGridUpdates([this] { ListDataset->setSortFields({QStringLiteral("CL_NAME")}); });
    FReportName = QStringLiteral("listclients");
}

void TListClientsFrame::CustomizeReport() {
    SetClientListingTitle(Reporter);
}

// Someone timing a run on it is named before anything is deleted.
bool TListClientsFrame::MayDelete(const QString& Key) {
    return RunningTimers::AgreeToDelete(RunningTimers::OnClient(Key),
                                        QStringLiteral("a project of this client"));
}

void TListClientsFrame::DeleteRecord(const QString& Key) {
    if (RefusedAsBilled(InvoiceStore::BillingClient(Key),
                        QStringLiteral("Timesheets or expenses of this client are")) ||
        RefusedForChildRows(ChildRows::OfClient(Key), tr("This client")))
        return;
    RunningTimers::ForgetClient(Key);
    dmData->DeleteClientTimesheets(Key);
    dmData->DeleteByKey(QStringLiteral("PROJECT"), QStringLiteral("PR_CL"), Key);
    TBaseListFrame::DeleteRecord(Key);
}

std::optional<QString> TListClientsFrame::ReporterGetValue(const QString& Name) {
    if (Name == QLatin1String("ADDRESS")) {
        const auto text = [this](const char* field) {
            return ListDataset->asString(QLatin1String(field)).trimmed();
        };
        const QString town = QStringList{text("CL_SUBURB"), text("CL_STATE"), text("CL_POSTCODE")}
                                 .filter(QRegularExpression(QStringLiteral("\\S")))
                                 .join(QLatin1Char(' '));
        return QStringList{text("CL_ADDRESSLINE1"), text("CL_ADDRESSLINE2"), town}
            .filter(QRegularExpression(QStringLiteral("\\S")))
            .join(QStringLiteral(", "));
    }
    if (Name == QLatin1String("CLIENTCOUNT")) {
        const int count = ListDataset->recordCount();
        return count == 1 ? QStringLiteral("1 client")
                          : QStringLiteral("%1 clients").arg(QLocale().toString(count));
    }
    return std::nullopt;
}
