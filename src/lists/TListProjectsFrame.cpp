/*
 * Lists projects joined to their clients and to each project's budget use, reading every row by
 * SQL and narrowing them in memory by client and project name prefixes, an exact start date and
 * the completed-projects box. Moving to a row fills the totals panel with the year, month and week
 * figures of that project and its sub-projects. The grid shows each sub-project under its parent's
 * name, and LoadList reads those names again on every load. Printing sorts by client and project
 * and gathers each project's worked time and earnings into per-project, per-client and grand sums,
 * which ReporterGetValue then hands out row by row.
 */
#include "lists/TListProjectsFrame.h"

#include "base/ReminderSettings.h"
#include "base/SharedHelpers.h"
#include "base/TSQLFilter.h"
#include "data/BudgetUse.h"
#include "data/ChildRows.h"
#include "data/ProjectParents.h"
#include "data/RunningTimers.h"
#include "dataset/TClientDataset.h"
#include "edit/TProjectDetailForm.h"
#include "invoices/InvoiceStore.h"
#include "lists/BilledRows.h"
#include "lists/ChildRowsRefusal.h"
#include "lists/TClientNameSearchBox.h"
#include "lists/TProjectTotalsPanel.h"
#include "lists/TShowHideCompletedBox.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/LocaleFormats.h"
#include "widgets/TDateEdit.h"

#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// A project date of 0 is no date.
QString projectDate(double date) {
    // Any nonzero value, even a negative one, goes through the full-year formatter; only exactly 0
    // gives empty text.
    return date == 0.0 ? QString() : FormatDateFullYear(date);
}

// Adds only Worked and Amount; it builds the panel's sub-project sums and the report's client and
// grand sums.
void add(TProjectTotals& sum, const TProjectTotals& more) {
    sum.Worked += more.Worked;
    sum.Amount += more.Amount;
}

} // namespace

TListProjectsFrame::TListProjectsFrame(QWidget* parent)
    : TBaseListFrame(parent), ProjectName(new QLineEdit), StartDate(new TDateEdit),
      Panel1(new TProjectTotalsPanel) {
    setObjectName(QStringLiteral("ListProjectsFrame"));
    // ProjectName already exists here, from the initialiser list, and is handed to the client box.
    ClientName = new TClientNameSearchBox(ProjectName);
    ProjectName->setObjectName(QStringLiteral("ProjectName"));
    ProjectName->setFixedWidth(200);
    StartDate->setObjectName(QStringLiteral("StartDate"));
    StartDate->setPopupCaption(QStringLiteral("Start Date"));
    // The box asks whether the dataset is open, and when it is toggled it reapplies the in-memory
    // filter rather than reading the rows again.
    cbShowHide = new TShowHideCompletedBox([this] { return ListDataset->active(); },
                                           [this] { ApplyFilter(); });
    AddSearchField(QStringLiteral("Client &Name:"), ClientName);
    AddSearchField(QStringLiteral("Pro&ject Name:"), ProjectName);
    AddSearchField(QStringLiteral("St&art Date:"), StartDate);
    AddSearchRow(cbShowHide);
    // Return in either name box runs Find; the start date box has no such link.
    for (auto* box : {ClientName->ClientName, ProjectName})
        connect(box, &QLineEdit::returnPressed, FindAction, &QAction::trigger);

    // The layout is taken to be a vertical box that holds the status bar; the totals panel goes
    // just above it, between the rows and the status bar.
    auto* page = static_cast<QVBoxLayout*>(layout());
    page->insertWidget(page->indexOf(static_cast<QWidget*>(JvStatusBar1)), Panel1);
}

void TListProjectsFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("projects"));
    // 27 export fields, matched by the 27 captions below in the same order; captions with blanks
    // or dots are double-quoted.
    FExportFieldNames = QStringLiteral(
        "CL_NAME,CL_CONTACT,CL_ADDRESSLINE1,CL_ADDRESSLINE2,CL_SUBURB,CL_STATE,CL_POSTCODE,"
        "CL_PHONE,CL_FAX,CL_MOBILE,CL_EMAIL,CL_DEFAULTRATE,CL_NOTES,CL_CREATEDATE,CL_UPDATEDATE,"
        "PR_NAME,PR_CODE,PR_CATEGORY,PR_DESCRIPTION,PR_STARTDATE,PR_ENDDATE,PR_STATUS,"
        "PR_PCTCOMPLETE,PR_RATE,PR_NOTES,PR_CREATEDATE,PR_UPDATEDATE");
    FExportCaptions = QStringLiteral(
        "\"Client Name\",\"Contact Name\",\"Address Line 1\",\"Address Line 2\",Suburb,State,"
        "\"Post Code\",\"Phone No.\",\"Fax No.\",\"Mobile No.\",\"Email Address\","
        "\"Default Rate\",Notes,\"Create Date\",\"Update Date\",\"Project Name\","
        "\"Project Code\",Category,Description,\"Start Date\",\"End Date\",Status,"
        "\"Percent Complete\",Rate,Notes,\"Create Date\",\"Update Date\"");
    FDetailFormClass = [](QWidget* parent) { return std::make_unique<TProjectDetailForm>(parent); };
    FListTitle = QStringLiteral("Projects");
    // Only the client's default rate and the project rate are marked as rates for the export.
    FExportKinds.rates = {QStringLiteral("CL_DEFAULTRATE"), QStringLiteral("PR_RATE")};
}

void TListProjectsFrame::InitList() {
    SetGridSection(QStringLiteral("ListProjects"));
    TBaseListFrame::InitList();
    cbShowHide->ShowOption();
}

void TListProjectsFrame::DefineColumns() {
    // BU_HOURS and BU_SHARE come from the left-joined budget table in LoadList, so they are null
    // for a project with no matching budget row.
    const std::pair<const char*, const char*> columns[] = {
        {"CL_NAME", "Client Name"},     {"PR_NAME", "Project Name"},    {"PR_CODE", "Code"},
        {"PR_STARTDATE", "Start Date"}, {"PR_ENDDATE", "End Date"},     {"PR_STATUS", "Status"},
        {"PR_RATE", "Billing Rate"},    {"PR_CONTACT", "Contact Name"}, {"BU_HOURS", "Budget"},
        {"BU_SHARE", "Budget Used"}};
    for (const auto& [field, title] : columns)
        AddColumn(QLatin1String(field), QLatin1String(title));
}

void TListProjectsFrame::LoadList() {
    FSortFields = ReadSortOrder();
    // A single blank from ReadSortOrder stands for no saved order, and the list then sorts by
    // client and then project name, ascending; a saved order carries its own directions, so
    // FSortDirection is emptied.
    if (FSortFields == QLatin1String(" ")) {
        FSortFields = QStringLiteral("CL_NAME,PR_NAME");
        FSortDirection = QStringLiteral("ASC");
    } else {
        FSortDirection.clear();
    }
    TSQLFilter filter(GetTableName());
    // Inner join: a project whose client row is missing is not listed.
    filter.AddInnerJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("PR_CL"));
    // What each budget's period used, summed by the database as the list is read.
    filter.AddLeftJoin(
        BudgetUses::Table(Clock::now().date(), ReminderSettings::Load().countNonBillable) +
            QStringLiteral(" BU"),
        QStringLiteral("BU_PR"), QStringLiteral("PR_PK"));
    // Every project with a client: the search narrows the rows in memory
    // (ApplyFilter) and stays on through every reload.
    filter.AddMatch(QStringLiteral("CL_NAME"), QString(), QString());
    filter.AddMatch(QStringLiteral("PR_NAME"), QString(), QStringLiteral("AND"));
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    // Read on each load, so the parent names RowDisplayText shows match the projects as they were
    // just read.
    m_parentNames = ProjectParents::ParentNames();
    // The base load runs last, once FListSQL and the parent names are in place.
    TBaseListFrame::LoadList();
}

void TListProjectsFrame::ClearSearchFields() {
    ClientName->clear();
    ProjectName->clear();
    StartDate->setDateValue(0);
    cbShowHide->setChecked(false);
    TBaseListFrame::ClearSearchFields();
}

// Counts only the three typed criteria, not the completed-projects box; a client name plus a start
// date gives 2.
int TListProjectsFrame::CountSearchCriteria() {
    return int(!StartDate->isBlank()) + int(!ClientName->text().isEmpty()) +
           int(!ProjectName->text().isEmpty());
}

void TListProjectsFrame::ApplyFilter() {
    // An empty box gives LIKE '%', which matches any non-null name, so both name clauses are
    // always present; typed text is matched as a prefix.
    QString filter =
        QStringLiteral("CL_NAME LIKE ") + TSQLFilter::Quoted(ClientName->text() + u'%') +
        QStringLiteral(" AND PR_NAME LIKE ") + TSQLFilter::Quoted(ProjectName->text() + u'%');
    // The start date must match exactly; it is not a range.
    if (!StartDate->isBlank())
        filter += QStringLiteral(" AND PR_STARTDATE = ") + FilterDate(StartDate->dateValue());
    SetFilterText(filter + cbShowHide->FilterCondition());
    TBaseListFrame::ApplyFilter();
}

void TListProjectsFrame::ListDatasetAfterScroll() {
    // With no open dataset or no rows, the panel is told there is nothing to show.
    if (!ListDataset->active() || ListDataset->isEmpty()) {
        Panel1->Show(std::nullopt);
        return;
    }
    const QString key = ListDataset->asString(QStringLiteral("PR_PK"));
    const TDateTime today = DateTime::fromDate(Clock::now().date());
    // A parent's totals take in its sub-projects'.
    const QStringList projects = QStringList{key} + ProjectParents::Children(key);
    TProjectTotalsPanel::Totals totals;
    // Three queries for each project: a parent with two sub-projects costs nine calls on every row
    // change.
    for (const QString& project : projects) {
        add(totals.ToDate, dmData->GetProjectTotals(QStringLiteral("YTD"), project, today));
        add(totals.Month, dmData->GetProjectTotals(QStringLiteral("MTD"), project, today));
        add(totals.Week, dmData->GetProjectTotals(QStringLiteral("WTD"), project, today));
    }
    // The totals are flagged as including sub-projects only when Children returned any.
    totals.withSubProjects = projects.size() > 1;
    Panel1->Show(totals);
}

QString TListProjectsFrame::RowDisplayText(int Row, const QString& Field, const QVariant& Value,
                                           const QString& Text) const {
    // Reads a column of the row being drawn, not of the current record.
    const auto field = [this, Row](const char* name) {
        return ListDataset->valueAt(Row, ListDataset->fieldIndex(QLatin1String(name)));
    };
    if (Field == QLatin1String("PR_NAME")) {
        const QString parent = m_parentNames.value(field("PR_PK").toString());
        // A project with no entry in m_parentNames shows its name alone; parent "Site" and name
        // "Logo" give "Site › Logo".
        return parent.isEmpty() ? Text : tr("%1 \u203a %2").arg(parent, Text);
    }
    if (Field == QLatin1String("BU_HOURS")) {
        // The BU_HOURS cell carries the used hours, the project supplies the budget hours and
        // amount, and the joined BU_AMOUNT supplies the used amount.
        BudgetUse use;
        use.budgetHours = field("PR_BUDGETHOURS").toDouble();
        use.budgetAmount = field("PR_BUDGETAMOUNT").toDouble();
        use.usedHours = Value.toDouble();
        use.usedAmount = field("BU_AMOUNT").toDouble();
        return use.usedText();
    }
    return TBaseListFrame::RowDisplayText(Row, Field, Value, Text);
}

QString TListProjectsFrame::DBAdvStringGrid1GetDisplText(const QString& Field,
                                                         const QVariant& Value,
                                                         const QString& Text) const {
    if (Field == QLatin1String("PR_RATE"))
        return FormatRate(Value.toDouble());

    // A zero date shows blank; otherwise the grid's own text stands.
    if (Field == QLatin1String("PR_STARTDATE") || Field == QLatin1String("PR_ENDDATE"))
        return Value.toDouble() == 0.0 ? QString() : Text;
    // Rounded to a whole percent in the locale's digits: 87.6 shows as "88 %".
    if (Field == QLatin1String("BU_SHARE"))
        return QStringLiteral("%1 %").arg(QLocale().toString(qRound(Value.toDouble())));
    return Text;
}

// Someone timing a run on it is named before anything is deleted.
bool TListProjectsFrame::MayDelete(const QString& Key) {
    return RunningTimers::AgreeToDelete(RunningTimers::OnProject(Key),
                                        QStringLiteral("this project"));
}

void TListProjectsFrame::DeleteRecord(const QString& Key) {
    // Both checks run before anything is removed; if either one refuses, none of the deletes below
    // run.
    if (RefusedAsBilled(InvoiceStore::BillingProject(Key),
                        QStringLiteral("Timesheets or expenses of this project are")) ||
        RefusedForChildRows(ChildRows::OfProject(Key), tr("This project")))
        return;
    // The project's timesheets go first, then its timers are forgotten, and only then does the
    // base delete the project row.
    dmData->DeleteByKey(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PR"), Key);
    RunningTimers::ForgetProject(Key);
    TBaseListFrame::DeleteRecord(Key);
}

void TListProjectsFrame::PrepareReport() {
    // Client then project order keeps each client's projects together in print; the grid does not
    // redraw during the sort.
    WithoutGridUpdates([this] {
        ListDataset->setSortFields({QStringLiteral("CL_NAME"), QStringLiteral("PR_NAME")});
    });
    FReportName = QStringLiteral("listprojects");
    // One query for all projects; a project missing from the hash gets a default TProjectTotals.
    const QHash<QString, TProjectTotals> worked = dmData->GetAllProjectTotals();
    // Reset so that sums from an earlier print do not carry over.
    m_reportTotals = ReportTotals();
    for (int row = 0; row < ListDataset->recordCount(); ++row) {
        const QString project =
            ListDataset->valueAt(row, ListDataset->fieldIndex(QStringLiteral("PR_PK"))).toString();
        const QString client =
            ListDataset->valueAt(row, ListDataset->fieldIndex(QStringLiteral("CL_PK"))).toString();
        const TProjectTotals totals = worked.value(project);
        m_reportTotals.projects.insert(project, totals);
        // operator[] creates the client's entry at its first project, and each later project adds
        // to it.
        add(m_reportTotals.clients[client], totals);
        add(m_reportTotals.all, totals);
    }
}

std::optional<QString> TListProjectsFrame::ReporterGetValue(const QString& Name) {
    const auto field = [this](const char* name) { return ListDataset->value(QLatin1String(name)); };
    if (Name == QLatin1String("ProjectStartDate"))
        return projectDate(field("PR_STARTDATE").toDouble());
    if (Name == QLatin1String("ProjectEndDate"))
        return projectDate(field("PR_ENDDATE").toDouble());
    if (Name == QLatin1String("PercentComplete")) {
        // A percent at or below zero, or NaN, prints as 0.
        const double percent = field("PR_PCTCOMPLETE").toDouble();
        return FormatFixed2(percent > 0 ? percent : 0.0);
    }
    if (Name == QLatin1String("ProjectRate"))
        return FormatRate(field("PR_RATE").toDouble());
    if (Name == QLatin1String("ProjectCount")) {
        // 1 gives "1 project"; every other count, 0 included, takes the plural with the locale's
        // digit grouping.
        const int count = ListDataset->recordCount();
        return count == 1 ? QStringLiteral("1 project")
                          : QStringLiteral("%1 projects").arg(QLocale().toString(count));
    }
    // ProjectHours, ClientHours, TotalHours and the same with Earnings.
    const bool hours = Name.endsWith(QLatin1String("Hours"));
    // A name ending in neither suffix gets nullopt.
    if (!hours && !Name.endsWith(QLatin1String("Earnings")))
        return std::nullopt;
    TProjectTotals totals;
    // The prefix picks the sums: ClientEarnings looks up the current row's CL_PK in the client
    // sums and formats its Amount. These values exist only once PrepareReport has filled
    // m_reportTotals.
    if (Name.startsWith(QLatin1String("Project")))
        totals = m_reportTotals.projects.value(field("PR_PK").toString());
    else if (Name.startsWith(QLatin1String("Client")))
        totals = m_reportTotals.clients.value(field("CL_PK").toString());
    else if (Name.startsWith(QLatin1String("Total")))
        totals = m_reportTotals.all;
    else
        return std::nullopt;
    return hours ? FormatDuration(totals.Worked) : FormatAmount(totals.Amount);
}
