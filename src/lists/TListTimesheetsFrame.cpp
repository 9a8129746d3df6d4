/*
 * Lists timesheets with their project, client, category, invoice number and tags. SQL narrows the
 * rows only through the unbilled and mine-only boxes; Find filters the rest in memory by the other
 * search boxes. ApplyFilter also saves the criteria it used in FCriteria, and CustomizeReport
 * turns them into the report header, so the header shows the search as last found. ShowRows fills
 * the boxes from a given search, including exact client and project keys kept in FExact, then
 * reloads and runs Find. Printing sorts by project or by category, and ReporterGetValue keeps
 * running duration and amount sums per group and overall as the report asks for values row by row.
 */
#include "lists/TListTimesheetsFrame.h"

#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"
#include "base/TagNames.h"
#include "dataset/TClientDataset.h"
#include "edit/DetailFormParts.h"
#include "edit/TTimesheetDetailForm.h"
#include "invoices/InvoiceStore.h"
#include "lists/BilledRows.h"
#include "lists/TClientNameSearchBox.h"
#include "lists/TMineOnlyBox.h"
#include "lists/TShowHideCompletedBox.h"
#include "lists/TTagSearchBox.h"
#include "lists/TUnbilledOnlyBox.h"
#include "lists/TUserSearchBox.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/WaitCursor.h"
#include "reports/ReportHeaders.h"
#include "widgets/TCustomValidator.h"
#include "widgets/TDateEdit.h"
#include "widgets/TValidators.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace {

// The text in single quotes, each quote inside it doubled.
QString quoted(const QString& text) {
    // O'Brien% becomes 'O''Brien%', so the quote stays part of the text inside the SQL literal.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// A money figure of a row, or nothing when the options blank zeros.
bool blankInRow(const QVariant& value) {
    // Null is always blank; zero is blank only when the BlankWhenZero option is set.
    return value.isNull() || (options->BlankWhenZero && value.toDouble() == 0.0);
}

QString rowMoney(const QVariant& value) {
    return blankInRow(value) ? QString() : FormatAmount(value.toDouble());
}

// To the decimals it is billed with: hours times the rate printed is the amount.
QString rowRate(const QVariant& value) {
    return blankInRow(value) ? QString() : FormatRate(value.toDouble());
}

// Null dates and times give empty text.
QString rowDate(const QVariant& value) {
    return value.isNull() ? QString() : FormatDay(value.toDouble());
}

QString rowTime(const QVariant& value) {
    return value.isNull() ? QString() : FormatDateTime(QStringLiteral("t"), value.toDouble());
}

TDateTime today() {
    return DateTime::fromDate(Clock::now().date());
}

// Case-insensitive: "Duration" and "DURATION" both match.
bool is(const QString& name, const char* variable) {
    return name.compare(QLatin1String(variable), Qt::CaseInsensitive) == 0;
}

} // namespace

// The two print choices are added in this order, which PrepareReport reads as FPrintKind 1 and 2.
TListTimesheetsFrame::TListTimesheetsFrame(QWidget* parent)
    : TBaseListFrame(parent), ProjectName(DetailFormParts::NameBox("ProjectName")),
      StartDate(new TDateEdit), EndDate(new TDateEdit),
      PrintListAction(AddPrintChoice("PrintListAction", QStringLiteral("&Timesheet List"))),
      PrintCategoriesAction(
          AddPrintChoice("PrintCategoriesAction", QStringLiteral("Timesheet List By &Category"))) {
    setObjectName(QStringLiteral("ListTimesheetsFrame"));
    // ProjectName, built in the initialiser list, is handed to the client box.
    ClientName = new TClientNameSearchBox(ProjectName);
    ProjectName->setFixedWidth(200);
    ProjectName->setToolTip(QStringLiteral("Chosen with the button beside the client name."));
    StartDate->setObjectName(QStringLiteral("StartDate"));
    StartDate->setPopupCaption(QStringLiteral("Start Date"));
    EndDate->setObjectName(QStringLiteral("EndDate"));
    EndDate->setPopupCaption(QStringLiteral("End Date"));
    cbShowHide = new TShowHideCompletedBox([this] { return ListDataset->active(); },
                                           [this] { ApplyFilter(); });
    AddSearchField(QStringLiteral("Client &Name:"), ClientName);
    AddSearchField(QStringLiteral("Pro&ject Name:"), ProjectName);
    AddSearchField(QStringLiteral("St&art Date:"), StartDate);
    AddSearchField(QStringLiteral("End &Date:"), EndDate);
    UserName = new TUserSearchBox;
    AddSearchField(QStringLiteral("&User:"), UserName);
    connect(UserName, &QLineEdit::returnPressed, FindAction, &QAction::trigger);
    TagSearch = new TTagSearchBox;
    AddSearchField(tr("Ta&gs:"), TagSearch);
    connect(TagSearch, &QLineEdit::returnPressed, FindAction, &QAction::trigger);
    AddSearchRow(cbShowHide);
    UnbilledOnly = new TUnbilledOnlyBox;
    AddSearchRow(UnbilledOnly);
    // These two boxes change the SQL built in LoadList, so toggling either one reads the rows
    // again instead of refiltering in memory.
    connect(UnbilledOnly, &QCheckBox::toggled, this, [this] { LoadList(); });
    MineOnly = new TMineOnlyBox;
    AddSearchRow(MineOnly);
    connect(MineOnly, &QCheckBox::toggled, this, [this] { LoadList(); });
    connect(ClientName, &TClientNameSearchBox::returnPressed, FindAction, &QAction::trigger);

    // The start date fails only when it lies after today; a blank start date passes.
    StartDateValidator = Validators->Add(new TCustomValidator(
        StartDate, QStringLiteral("Start Date cannot be in the future."),
        [this](TCustomValidator& v) { return StartDateValidatorValidate(v); }));
    StartDateValidator->setObjectName(QStringLiteral("StartDateValidator"));
    EndDateValidator = Validators->Add(
        new TCustomValidator(EndDate, QStringLiteral("End Date cannot be in the future"),
                             [this](TCustomValidator& v) { return EndDateValidatorValidate(v); }));
    EndDateValidator->setObjectName(QStringLiteral("EndDateValidator"));

    // Panel 1 shows the total duration that ListRefreshed writes.
    StatusPanel(0)->setMinimumWidth(350);
    StatusPanel(1)->setMinimumWidth(150);
}

void TListTimesheetsFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("timesheets"));
    // 33 export fields, matched by the 33 captions below in the same order.
    FExportFieldNames = QStringLiteral(
        "TS_STARTDATE,TS_STARTTIME,TS_ENDDATE,TS_ENDTIME,TS_DURATION,TS_PAUSE,TS_RATE,"
        "TS_BILLABLE,TS_AMOUNT,TS_NOTES,TN_TAGS,CA_NAME,PR_NAME,PR_CODE,PR_STARTDATE,PR_ENDDATE,"
        "PR_STATUS,PR_PCTCOMPLETE,PR_RATE,PR_NOTES,CL_NAME,CL_CONTACT,CL_ADDRESSLINE1,"
        "CL_ADDRESSLINE2,CL_SUBURB,CL_STATE,CL_POSTCODE,CL_PHONE,CL_FAX,CL_MOBILE,CL_EMAIL,"
        "CL_DEFAULTRATE,CL_NOTES");
    // The "Project Code" caption is split over two adjacent literals, which join into one string.
    FExportCaptions = QStringLiteral(
        "\"Timesheet Start Date\",\"Timesheet Start Time\",\"Timesheet End Date\","
        "\"Timesheet End Time\",\"Timesheet Duration\",\"Timesheet Pause\",\"Billing Rate\","
        "\"Billable (Y/N)\",\"Billing Amount\",Notes,Tags,Category,\"Project Name\",\"Project "
        "Code\","
        "\"Project Start Date\",\"Project End Date\",\"Project Status\",\"Percent Complete\","
        "\"Billing Rate\",Notes,\"Client Name\",\"Contact Name\",\"Address Line 1\","
        "\"Address Line 2\",Suburb,State,\"Post Code\",\"Phone No.\",\"Fax No.\",\"Mobile No.\","
        "\"Email Address\",\"Default Rate\",Notes");
    // Each braced list fills the next member of the export kinds in declaration order, so
    // reordering those members changes which columns get which treatment.
    FExportKinds = {
        {QStringLiteral("TS_BILLABLE")},
        {QStringLiteral("TS_DURATION"), QStringLiteral("TS_PAUSE")},
        {QStringLiteral("TS_AMOUNT")},
        {QStringLiteral("TS_RATE"), QStringLiteral("PR_RATE"), QStringLiteral("CL_DEFAULTRATE")}};
    FDetailFormClass = [](QWidget* parent) {
        return std::make_unique<TTimesheetDetailForm>(parent);
    };
    FListTitle = QStringLiteral("Timesheets");
}

void TListTimesheetsFrame::InitList() {
    SetGridSection(QStringLiteral("ListTimesheets"));
    TBaseListFrame::InitList();
    cbShowHide->ShowOption();
}

void TListTimesheetsFrame::DefineColumns() {
    const std::pair<const char*, const char*> columns[] = {{"PR_NAME", "Project"},
                                                           {"CA_NAME", "Category"},
                                                           {"TS_STARTDATE", "Start Date"},
                                                           {"TS_STARTTIME", "Start Time"},
                                                           {"TS_ENDDATE", "End Date"},
                                                           {"TS_ENDTIME", "End Time"},
                                                           {"TS_DURATION", "Duration"},
                                                           {"TS_PAUSE", "Pause"},
                                                           {"TS_RATE", "Billing Rate"},
                                                           {"TS_AMOUNT", "Billing Amount"},
                                                           {"CL_NAME", "Client"},
                                                           {"IN_NUMBER", "Billed"},
                                                           {"TS_USER", "User"},
                                                           {"TN_TAGS", "Tags"}};
    for (const auto& [field, title] : columns)
        AddColumn(QLatin1String(field), QLatin1String(title));
}

void TListTimesheetsFrame::LoadList() {
    FSortFields = ReadSortOrder();
    // With no saved order, rows run by start date and time, then by client and project.
    if (FSortFields == QLatin1String(" ")) {
        FSortFields = QStringLiteral("TS_STARTDATE,TS_STARTTIME,CL_NAME,PR_NAME");
        FSortDirection = QStringLiteral("ASC");
    } else {
        FSortDirection.clear();
    }
    TSQLFilter filter(GetTableName());
    // The inner joins drop any timesheet whose project, client or category row is missing; the
    // invoice and tag joins are left joins, so unbilled or untagged timesheets stay, with null
    // IN_NUMBER or TN_TAGS.
    filter.AddInnerJoin(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"),
                        QStringLiteral("TS_PR"));
    filter.AddInnerJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("TS_CL"));
    filter.AddInnerJoin(QStringLiteral("CATEGORIES"), QStringLiteral("CA_PK"),
                        QStringLiteral("TS_CA"));
    filter.AddLeftJoin(QStringLiteral("INVOICE"), QStringLiteral("IN_PK"),
                       QStringLiteral("TS_INVOICE"));
    filter.AddLeftJoin(QStringLiteral("TIMESHEETTAGNAMES"), QStringLiteral("TN_TS"),
                       QStringLiteral("TS_PK"));
    // Known tags are read again on every load.
    TagSearch->ReadKnownTags();
    // Every timesheet with a client and project: the search narrows the rows
    // in memory (ApplyFilter) and stays on through every reload, so a reload
    // shows what the search found, not what is typed in its boxes meanwhile.
    filter.AddMatch(QStringLiteral("CL_NAME"), QString(), QString());
    filter.AddMatch(QStringLiteral("PR_NAME"), QString(), QStringLiteral("AND"));
    // The two boxes add their own conditions on TS_INVOICE and TS_USER to the SQL, unlike the
    // other search boxes.
    UnbilledOnly->AddCondition(filter, QStringLiteral("TS_INVOICE"));
    MineOnly->AddCondition(filter, QStringLiteral("TS_USER"));
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    TBaseListFrame::LoadList();
}

void TListTimesheetsFrame::ShowRows(const TimesheetSearch& search) {
    // Clearing also empties FExact, so the search's keys can only be stored after it.
    ClearSearchFields();
    FExact = search;
    ClientName->ClientName->setText(search.clientName);
    ProjectName->setText(search.projectName);
    // An invalid date becomes 0, a blank box.
    StartDate->setDateValue(search.from.isValid() ? DateTime::fromDate(search.from) : 0);
    EndDate->setDateValue(search.to.isValid() ? DateTime::fromDate(search.to) : 0);
    UserName->setText(search.user);
    TagSearch->setText(search.tag);
    {
        // Blocked so the toggled signal does not start a LoadList of its own; the single LoadList
        // below reads the rows with this setting.
        const QSignalBlocker quiet(UnbilledOnly);
        UnbilledOnly->setChecked(search.unbilledOnly);
    }
    LoadList();
    // Find then applies the boxes just filled, as Return in a box would.
    FindAction->trigger();
}

void TListTimesheetsFrame::ClearSearchFields() {
    ClientName->clear();
    ProjectName->clear();
    StartDate->setDateValue(0);
    EndDate->setDateValue(0);
    cbShowHide->setChecked(false);
    UnbilledOnly->setChecked(false);
    MineOnly->setChecked(false);
    UserName->clear();
    TagSearch->clear();
    FCriteria = {};
    FExact = {};
    TBaseListFrame::ClearSearchFields();
}

// Eight criteria; the completed-projects box is not counted, and tags count only when the box
// yields at least one tag.
int TListTimesheetsFrame::CountSearchCriteria() {
    return int(!ClientName->text().isEmpty()) + int(!ProjectName->text().isEmpty()) +
           int(!StartDate->isBlank()) + int(!EndDate->isBlank()) + int(UnbilledOnly->isChecked()) +
           int(MineOnly->isChecked()) + int(!UserName->text().isEmpty()) +
           int(!TagSearch->tags().isEmpty());
}

void TListTimesheetsFrame::DeleteRecord(const QString& Key) {
    if (RefusedAsBilled(InvoiceStore::BilledTimesheetBy(Key), QStringLiteral("This timesheet is")))
        return;
    TBaseListFrame::DeleteRecord(Key);
}

bool TListTimesheetsFrame::StartDateValidatorValidate(TCustomValidator&) {
    // Blank, or any day up to and including today, passes; the result goes to PassedOrFocus
    // together with StartDate.
    return DetailFormParts::PassedOrFocus(StartDate->isBlank() || StartDate->dateValue() <= today(),
                                          StartDate);
}

bool TListTimesheetsFrame::EndDateValidatorValidate(TCustomValidator& validator) {
    if (EndDate->isBlank())
        return true;
    // The control goes back to EndDate on each run, because the blank-start case below switches it
    // to StartDate.
    validator.setControl(EndDate);
    // Checked in order: an end date in the future, then one before the start, then an end date
    // with no start. Start 10 March with end 9 March fails with the earlier-than message; end 10
    // March passes.
    if (EndDate->dateValue() > today()) {
        validator.setMessage(QStringLiteral("End Date cannot be in the future"));
    } else if (!StartDate->isBlank()) {
        if (EndDate->dateValue() >= StartDate->dateValue())
            return true;
        validator.setMessage(QStringLiteral("End Date cannot be earlier than Start Date."));
    } else {
        validator.setMessage(
            QStringLiteral("Start Date must be specified if End Date is specified."));
        // Makes the missing start date the control that PassedOrFocus receives.
        validator.setControl(StartDate);
    }
    // Reached only on failure, after each failing branch has set its own message.
    return DetailFormParts::PassedOrFocus(false, validator.control());
}

void TListTimesheetsFrame::ApplyFilter() {
    // An empty box gives LIKE '%', and typed text matches as a prefix.
    QString filter = QStringLiteral("CL_NAME LIKE ") + quoted(ClientName->text() + u'%') +
                     QStringLiteral(" AND PR_NAME LIKE ") + quoted(ProjectName->text() + u'%');
    // The start date is inclusive. An end date of 31 March gives TS_STARTDATE < 1 April, so work
    // begun at 17:30 on 31 March is kept.
    if (!StartDate->isBlank())
        filter += QStringLiteral(" AND TS_STARTDATE >= ") + FilterDate(StartDate->dateValue());
    // Start dates may carry the time the work began: the end date's whole day counts.
    if (!EndDate->isBlank())
        filter += QStringLiteral(" AND TS_STARTDATE < ") + FilterDate(EndDate->dateValue() + 1);
    // A key asked for holds while its name stands in the box.
    if (!FExact.clientKey.isEmpty() && ClientName->text() == FExact.clientName)
        filter += QStringLiteral(" AND TS_CL = ") + quoted(FExact.clientKey);
    // When ShowRows stored a client key with the name "Acme", rows must carry that TS_CL while the
    // box still reads "Acme"; once the name is edited, the key no longer applies. The project key
    // works the same way.
    if (!FExact.projectKey.isEmpty() && ProjectName->text() == FExact.projectName)
        filter += QStringLiteral(" AND TS_PR = ") + quoted(FExact.projectKey);
    // A box that adds no condition returns an empty string, and then no AND is appended.
    if (const QString owner = UserName->FilterCondition(QStringLiteral("TS_USER"));
        !owner.isEmpty())
        filter += QStringLiteral(" AND ") + owner;
    if (const QString tags = TagSearch->FilterCondition(QStringLiteral("TN_TAGKEYS"));
        !tags.isEmpty())
        filter += QStringLiteral(" AND ") + tags;
    SetFilterText(filter + cbShowHide->FilterCondition());
    // A readable account of the narrowing, for the report header, alongside the names and dates
    // kept in FCriteria.
    QStringList narrowed;
    if (cbShowHide->isChecked())
        narrowed << QStringLiteral("completed projects hidden");
    if (!UserName->text().isEmpty())
        narrowed << QStringLiteral("User: ") + UserName->text();
    if (!TagSearch->tags().isEmpty())
        narrowed << tr("Tags: %1").arg(TagNames::Join(TagSearch->tags()));
    // Saved when Find applies, so the report describes the search in force, not edits made to the
    // boxes afterwards.
    FCriteria = {ClientName->text(), ProjectName->text(),
                 StartDate->isBlank() ? QDate() : DateTime::toDate(StartDate->dateValue()),
                 EndDate->isBlank() ? QDate() : DateTime::toDate(EndDate->dateValue()),
                 narrowed.join(QStringLiteral(", "))};
    TBaseListFrame::ApplyFilter();
}

// The sum of the durations of the rows shown, in the second panel.
void TListTimesheetsFrame::ListRefreshed() {
    const WaitCursor wait;
    Duration total;
    if (ListDataset->active()) {
        const int duration = ListDataset->fieldIndex(QStringLiteral("TS_DURATION"));
        // Each row's TS_DURATION is converted and added; an inactive dataset leaves the total at
        // zero.
        for (int row = 0; row < ListDataset->recordCount(); ++row)
            total += Duration::fromColumn(ListDataset->valueAt(row, duration));
    }
    StatusPanel(1)->setText(QStringLiteral("Total Duration: %1").arg(FormatDuration(total)));
}

QString TListTimesheetsFrame::DBAdvStringGrid1GetDisplText(const QString& Field,
                                                           const QVariant& Value,
                                                           const QString& Text) const {
    if (Field == QLatin1String("TS_DURATION") || Field == QLatin1String("TS_PAUSE"))
        return FormatDuration(Duration::fromColumn(Value));
    // The day alone: a start date may hold the moment the work began, and a
    // locale's short date may itself contain blanks.
    if (Field == QLatin1String("TS_STARTDATE") || Field == QLatin1String("TS_ENDDATE"))
        return FormatDateFullYear(Value.toDouble());
    if (Field == QLatin1String("TS_AMOUNT"))
        return FormatMoney(Value.toDouble());
    // To the decimals it is billed with, as the timer, the report and the invoice show it.
    if (Field == QLatin1String("TS_RATE"))
        return FormatMoneyRate(Value.toDouble());
    return Text;
}

void TListTimesheetsFrame::PrepareReport() {
    // Resets the running sums, so a second print starts from zero.
    ReporterBuildStarted();
    // Projects or categories of the same name stay apart: each group is one
    // project or one category, and its rows follow in time.
    // 1: the list by project, 2: by category (the order of the Print menu).
    const QString order = FPrintKind == 1
                              ? QStringLiteral("PR_NAME,CL_NAME,PR_PK,TS_STARTDATE,TS_STARTTIME")
                              : QStringLiteral("CA_NAME,CA_PK,PR_NAME,CL_NAME,TS_STARTDATE,"
                                               "TS_STARTTIME");
    // Any FPrintKind other than 1 takes the category order; the grid does not redraw during the
    // sort.
    WithoutGridUpdates(
        [this, &order] { ListDataset->setSortFields(order.split(QLatin1Char(','))); });
    FReportName =
        FPrintKind == 1 ? QStringLiteral("listtimesheets") : QStringLiteral("listtimesheetscat");
}

// The boxes that narrow the rows at once count as they stand; the search as
// last found.
void TListTimesheetsFrame::CustomizeReport() {
    // A copy, so FCriteria stays as ApplyFilter left it. Entries "User: ann" with Unbilled checked
    // become "User: ann, unbilled entries".
    TimesheetCriteria criteria = FCriteria;
    QStringList narrowed;
    if (!criteria.entries.isEmpty())
        narrowed << criteria.entries;
    if (UnbilledOnly->isChecked())
        narrowed << QStringLiteral("unbilled entries");
    if (MineOnly->isChecked())
        narrowed << QStringLiteral("%1's entries").arg(options->Person());
    criteria.entries = narrowed.join(QStringLiteral(", "));
    SetReportCriteria(Reporter, criteria.Text());
}

void TListTimesheetsFrame::ReporterBuildStarted() {
    FGroupDuration = Duration();
    FGrandDuration = Duration();
    FGrandAmount = 0;
    FGroupAmount = 0;
}

std::optional<QString> TListTimesheetsFrame::ReporterGetValue(const QString& Name) {
    const auto field = [this](const char* name) { return ListDataset->value(QLatin1String(name)); };
    // The sums rely on the report asking for DURATION once per row and for TOTALDURATION at each
    // group's end, before the grand totals; a row asked for twice is counted twice.
    if (is(Name, "DURATION")) {
        const Duration duration = Duration::fromColumn(field("TS_DURATION"));
        FGroupDuration += duration;
        // Each amount is rounded to cents before it is added, so both sums add cent-rounded
        // figures.
        const double amount = RoundToCents(field("TS_AMOUNT").toDouble());
        FGrandAmount += amount;
        FGroupAmount += amount;
        return FormatDuration(duration);
    }
    if (is(Name, "TOTALDURATION")) {
        // A group's duration is added to the grand total only when its total is asked for. Groups
        // of 1:30 and 2:00 give 1:30, then 2:00, and a grand total of 3:30.
        FGrandDuration += FGroupDuration;
        // std::exchange returns the group's sum and starts the next group at zero; GROUPAMOUNT
        // does the same for money.
        return FormatDuration(std::exchange(FGroupDuration, Duration()));
    }
    if (is(Name, "GTOTALDURATION"))
        return FormatDuration(FGrandDuration);
    if (is(Name, "GTOTALAMOUNT"))
        return FormatAmount(FGrandAmount);
    if (is(Name, "GROUPAMOUNT"))
        return FormatAmount(std::exchange(FGroupAmount, 0.0));
    // RATE and TOTALAMOUNT must match exactly, case included, unlike the names above.
    if (Name == QLatin1String("RATE"))
        return rowRate(field("TS_RATE"));
    if (Name == QLatin1String("TOTALAMOUNT"))
        return rowMoney(field("TS_AMOUNT"));
    if (Name == QLatin1String("ProjectStartDate")) {
        const double start = field("PR_STARTDATE").toDouble();
        return start == 0.0 ? QString() : FormatDateFullYear(start);
    }
    // The variable's name is itself the column that is read.
    if (is(Name, "TS_STARTDATE") || is(Name, "TS_ENDDATE"))
        return rowDate(ListDataset->value(Name));
    if (is(Name, "TS_STARTTIME") || is(Name, "TS_ENDTIME"))
        return rowTime(ListDataset->value(Name));
    return std::nullopt;
}
