#include "lists/TListExpensesFrame.h"

#include "base/SharedHelpers.h"
#include "base/TSQLFilter.h"
#include "dataset/TClientDataset.h"
#include "edit/TExpenseDetailForm.h"
#include "invoices/InvoiceStore.h"
#include "lists/BilledRows.h"
#include "lists/TListFileSearchBox.h"
#include "lists/TMineOnlyBox.h"
#include "lists/TTagSearchBox.h"
#include "lists/TUnbilledOnlyBox.h"
#include "lists/TUserSearchBox.h"
#include "platform/HelpPages.h"
#include "widgets/TDateEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

namespace {

const QString AmountField = QStringLiteral("EX_AMOUNT");

TListFileSearchBox* searchList(const char* name, const char* fileName) {
    return new TListFileSearchBox(name, QLatin1String(fileName), TListFileSearchBox::Order::Sorted);
}

// The listings by kind of print choice: the order of the rows and the report.
struct Listing {
    const char* order; // field names separated by semicolons
    const char* report;
    const char* groupField; // none: the month of the expense
    const char* noGroup;    // the name of the group of rows without a value
};

const Listing Listings[] = {
    {"EX_DATE;EX_ITEM", "listexpenses", nullptr, "No date"},
    {"EX_CATEGORY;EX_DATE;EX_ITEM", "listexpensesbycategory", "EX_CATEGORY", "No category"},
    {"EX_PAYTYPE;EX_DATE;EX_ITEM", "listexpensesbypaytype", "EX_PAYTYPE", "No payment type"},
    {"EX_TYPE;EX_DATE;EX_ITEM", "listexpensesbytype", "EX_TYPE", "No expense type"},
    {"CL_NAME;EX_DATE;EX_ITEM", "listexpensesbyclient", "CL_NAME", "No client"},
};

} // namespace

TListExpensesFrame::TListExpensesFrame(QWidget* parent)
    : TBaseListFrame(parent), ExpenseDate(new TDateEdit),
      cbExpenseType(searchList("cbExpenseType", "exptype.txt")),
      cbCategory(searchList("cbCategory", "expensecat.txt")),
      cbPaymentType(searchList("cbPaymentType", "expaytype.txt")), TotalExpenseLabel(new QLabel),
      UnbilledOnly(new TUnbilledOnlyBox), MineOnly(new TMineOnlyBox), UserName(new TUserSearchBox),
      TagSearch(new TTagSearchBox) {
    setObjectName(QStringLiteral("ListExpensesFrame"));
    ExpenseDate->setObjectName(QStringLiteral("ExpenseDate"));
    ExpenseDate->setPopupCaption(QStringLiteral("Select Date Range"));
    TotalExpenseLabel->setObjectName(QStringLiteral("TotalExpenseLabel"));
    QFont bold = TotalExpenseLabel->font();
    bold.setBold(true);
    TotalExpenseLabel->setFont(bold);
    TotalExpenseLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddSearchField(QStringLiteral("Expense &Date:"), ExpenseDate);
    AddSearchField(QStringLiteral("Expense Ty&pe:"), cbExpenseType);
    AddSearchField(QStringLiteral("&Category:"), cbCategory);
    AddSearchField(QStringLiteral("Pa&yment Type:"), cbPaymentType);
    AddSearchField(QStringLiteral("&User:"), UserName);
    connect(UserName, &QLineEdit::returnPressed, FindAction, &QAction::trigger);
    AddSearchField(tr("Ta&gs:"), TagSearch);
    connect(TagSearch, &QLineEdit::returnPressed, FindAction, &QAction::trigger);
    AddSearchRow(UnbilledOnly);
    connect(UnbilledOnly, &QCheckBox::toggled, this, [this] { LoadList(); });
    AddSearchRow(MineOnly);
    connect(MineOnly, &QCheckBox::toggled, this, [this] { LoadList(); });
    AddSearchCorner(TotalExpenseLabel);

    const std::pair<const char*, const char*> choices[] = {
        {"PrintListAction", "&Expense List"},
        {"PrintListByCategoryAction", "Expense List By &Category"},
        {"PrintListByPaymentTypeAction", "Expense List By &Payment Type"},
        {"PrintListByExpenseTypeAction", "Expense List By Expense &Type"},
        {"PrintListByClient", "Expense List By C&lient"}};
    for (const auto& [name, caption] : choices)
        AddPrintChoice(name, QLatin1String(caption));
}

void TListExpensesFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("expenses"));
    FExportFieldNames = QStringLiteral(
        "EX_DATE,EX_ITEM,EX_AMOUNT,EX_CATEGORY,EX_TYPE,EX_PAYTYPE,EX_PAYNUMBER,EX_BILLABLE,"
        "EX_PAYTO,EX_NOTES,EN_TAGS,EX_CREATEDATE,EX_UPDATEDATE,EX_TAXPAID,EX_RECEIPTNUMBER,CL_NAME,"
        "PR_NAME");
    FExportCaptions = QStringLiteral(
        "\"Expense Date\",Item,Amount,\"Expense Category\",\"Expense Type\",\"Payment Type\","
        "\"Payment No.\",Billable,\"Paid To\",Notes,Tags,\"Create Date\",\"Update Date\",\"Tax "
        "Paid\","
        "\"Receipt No.\",\"Client Name\",\"Project Name\"");
    FDetailFormClass = [](QWidget* parent) { return std::make_unique<TExpenseDetailForm>(parent); };
    FListTitle = QStringLiteral("Expenses");
    FExportKinds.money = {AmountField, QStringLiteral("EX_TAXPAID")};
}

void TListExpensesFrame::InitList() {
    SetGridSection(QStringLiteral("ListExpenses"));
    TBaseListFrame::InitList();
}

void TListExpensesFrame::DefineColumns() {
    const std::pair<const char*, const char*> columns[] = {{"EX_DATE", "Expense Date"},
                                                           {"EX_ITEM", "Item"},
                                                           {"EX_AMOUNT", "Amount Paid"},
                                                           {"EX_TAXPAID", "Tax Paid"},
                                                           {"EX_RECEIPTNUMBER", "Receipt No."},
                                                           {"EX_CATEGORY", "Category"},
                                                           {"EX_TYPE", "Expense Type"},
                                                           {"EX_PAYTYPE", "Payment Type"},
                                                           {"EX_PAYNUMBER", "Card No."},
                                                           {"EX_PAYTO", "Paid To"},
                                                           {"EX_BILLABLE", "Billable"},
                                                           {"CL_NAME", "Client Name"},
                                                           {"PR_NAME", "Project Name"},
                                                           {"IN_NUMBER", "Billed"},
                                                           {"EX_USER", "User"},
                                                           {"EN_TAGS", "Tags"}};
    for (const auto& [field, title] : columns)
        AddColumn(QLatin1String(field), QLatin1String(title));
}

QList<std::pair<QComboBox*, QString>> TListExpensesFrame::SearchLists() const {
    return {{cbExpenseType, QStringLiteral("EX_TYPE")},
            {cbCategory, QStringLiteral("EX_CATEGORY")},
            {cbPaymentType, QStringLiteral("EX_PAYTYPE")}};
}

void TListExpensesFrame::LoadList() {
    FSortFields = ReadSortOrder();
    if (FSortFields == QLatin1String(" "))
        FSortFields = QStringLiteral("EX_DATE");
    else
        FSortDirection.clear();
    TSQLFilter filter(GetTableName());
    // An expense may have no client or project, or name one since deleted: it
    // is listed all the same, with blank names, so that it can be found,
    // edited and deleted.
    filter.AddLeftJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("EX_CL"));
    filter.AddLeftJoin(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"), QStringLiteral("EX_PR"));
    filter.AddLeftJoin(QStringLiteral("INVOICE"), QStringLiteral("IN_PK"),
                       QStringLiteral("EX_INVOICE"));
    filter.AddLeftJoin(QStringLiteral("EXPENSETAGNAMES"), QStringLiteral("EN_EX"),
                       QStringLiteral("EX_PK"));
    TagSearch->ReadKnownTags();
    UnbilledOnly->AddCondition(filter, QStringLiteral("EX_INVOICE"));
    MineOnly->AddCondition(filter, QStringLiteral("EX_USER"));
    // The search narrows the rows in memory (ApplyFilter) and stays on through
    // every reload: a reload shows what the search found.
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    TBaseListFrame::LoadList();
}

void TListExpensesFrame::ClearSearchFields() {
    ExpenseDate->setDateValue(0);
    for (const auto& [box, field] : SearchLists())
        box->setCurrentIndex(-1);
    UnbilledOnly->setChecked(false);
    MineOnly->setChecked(false);
    UserName->clear();
    TagSearch->clear();
    TBaseListFrame::ClearSearchFields();
}

int TListExpensesFrame::CountSearchCriteria() {
    int count = int(!ExpenseDate->isBlank());
    for (const auto& [box, field] : SearchLists())
        count += int(box->currentIndex() >= 0);
    return count + int(UnbilledOnly->isChecked()) + int(MineOnly->isChecked()) +
           int(!UserName->text().isEmpty()) + int(!TagSearch->tags().isEmpty());
}

void TListExpensesFrame::DeleteRecord(const QString& Key) {
    if (RefusedAsBilled(InvoiceStore::BilledExpenseBy(Key), QStringLiteral("This expense is")))
        return;
    TBaseListFrame::DeleteRecord(Key);
}

// The search keeps the expenses on or after the date, of the chosen kinds.
void TListExpensesFrame::ApplyFilter() {
    QStringList parts;
    if (!ExpenseDate->isBlank())
        parts << QStringLiteral("EX_DATE >= ") + FilterDate(ExpenseDate->dateValue());
    for (const auto& [box, field] : SearchLists()) {
        if (box->currentIndex() >= 0)
            parts << QStringLiteral("(%1 = %2)").arg(field, TSQLFilter::Quoted(box->currentText()));
    }
    if (const QString owner = UserName->FilterCondition(QStringLiteral("EX_USER"));
        !owner.isEmpty())
        parts << owner;
    if (const QString tags = TagSearch->FilterCondition(QStringLiteral("EN_TAGKEYS"));
        !tags.isEmpty())
        parts << tags;
    SetFilterText(parts.join(QStringLiteral(" AND ")));
    TBaseListFrame::ApplyFilter();
}

// The total of the amounts the rows show, each to the cent as in the
// printed list; the current row stays where it is.
void TListExpensesFrame::ListRefreshed() {
    double sum = 0;
    if (ListDataset->active()) {
        const int amount = ListDataset->fieldIndex(AmountField);
        for (int row = 0; row < ListDataset->recordCount(); ++row)
            sum += RoundToCents(ListDataset->valueAt(row, amount).toDouble());
    }
    TotalExpenseLabel->setText(QStringLiteral("Total Expenses: ") + FormatFixed2(sum));
}

// Amounts with two decimals and no grouping, however large.
QString TListExpensesFrame::DBAdvStringGrid1GetDisplText(const QString& Field,
                                                         const QVariant& Value,
                                                         const QString& Text) const {
    if (Field == AmountField || Field == QLatin1String("EX_TAXPAID"))
        return FormatFixed2(Value.toDouble());
    return Text;
}

void TListExpensesFrame::PrepareReport() {
    if (FPrintKind < 1 || FPrintKind > int(std::size(Listings)))
        return;
    const Listing& listing = Listings[FPrintKind - 1];
    const QStringList order = QString::fromLatin1(listing.order).split(QLatin1Char(';'));
    FReportName = QLatin1String(listing.report);
    m_groupTotals.clear();
    m_grandTotal = 0;
    WithoutGridUpdates([this, &order] {
        ListDataset->setSortFields(order);
        for (int row = 0; row < ListDataset->recordCount(); ++row) {
            ListDataset->moveTo(row);
            const double amount = RoundToCents(ListDataset->value(AmountField).toDouble());
            m_groupTotals[GroupKey()] += amount;
            m_grandTotal += amount;
        }
    });
}

QString TListExpensesFrame::GroupKey() const {
    const char* field = Listings[FPrintKind - 1].groupField;
    if (field)
        return ListDataset->asString(QLatin1String(field));
    const QVariant date = ListDataset->value(QStringLiteral("EX_DATE"));
    return date.isNull() ? QString()
                         : DateTime::toDate(date.toDouble()).toString(QStringLiteral("yyyy-MM"));
}

QString TListExpensesFrame::GroupName() const {
    const Listing& listing = Listings[FPrintKind - 1];
    const QString key = GroupKey();
    if (key.trimmed().isEmpty())
        return QLatin1String(listing.noGroup);
    if (listing.groupField)
        return key;
    return QLocale().toString(QDate::fromString(key + QStringLiteral("-01"), Qt::ISODate),
                              QStringLiteral("MMMM yyyy"));
}

std::optional<QString> TListExpensesFrame::ReporterGetValue(const QString& Name) {
    if (FPrintKind < 1)
        return std::nullopt;
    if (Name == QLatin1String("GroupKey"))
        return GroupKey();
    if (Name == QLatin1String("GroupName"))
        return GroupName();
    if (Name == QLatin1String("GroupTotal"))
        return FormatAmount(m_groupTotals.value(GroupKey()));
    if (Name == QLatin1String("GrandTotal"))
        return FormatAmount(m_grandTotal);
    if (Name == QLatin1String("ExpenseAmount")) {
        const QVariant amount = ListDataset->value(AmountField);
        return amount.isNull() ? QString() : FormatAmount(amount.toDouble());
    }
    if (Name == QLatin1String("ExpenseCount")) {
        const int count = ListDataset->recordCount();
        return count == 1 ? QStringLiteral("1 expense")
                          : QStringLiteral("%1 expenses").arg(QLocale().toString(count));
    }
    return std::nullopt;
}
