/*
 * Builds the list of things to do. The constructor makes the search boxes and registers four
 * printed lists. LoadList selects every task from the table, and ApplyFilter or the hide-completed
 * box then narrows the loaded rows through the filter text. Before a list prints, PrepareReport
 * sorts the rows for the chosen list and counts the tasks in each group. ReporterGetValue then
 * answers the report's group titles and counts from those counts.
 */
#include "lists/TListTodoFrame.h"

#include "base/TSQLFilter.h"
#include "dataset/TClientDataset.h"
#include "edit/TTodoDetailForm.h"
#include "lists/TListFileSearchBox.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "widgets/TDateEdit.h"

#include <QAction>

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

#include <algorithm>

namespace {

// The due time gets its own handling in both places it appears: on screen and in print.
const QString DueTimeField = QStringLiteral("TO_DUETIME");

// What each printed list is called, its report and the order of its rows.
struct PrintChoice {
    const char* name;
    const char* caption;
    const char* report;
    const char* order1;
    const char* order2;
};

// The order of these entries matters. PrepareReport maps FPrintKind 1 to 4 onto this array by
// position. It also treats the first entry, the plain list, as the only one without groups. Each
// grouped list groups by its order1.
const PrintChoice PrintChoices[] = {
    {"PrintListAction", "To Do List", "listtasks", "TO_DUEDATE", "TO_TASKNAME"},
    {"PrintListActionByCategory", "To Do List by Category", "listtasksbycategory", "TO_CATEGORY",
     "TO_DUEDATE"},
    {"PrintListActionByPriority", "To Do List by Priority", "listtasksbypriority", "TO_PRIORITY",
     "TO_DUEDATE"},
    {"PrintListActionByStatus", "To Do List by Status", "listtasksbystatus", "TO_STATUS",
     "TO_DUEDATE"}};

// Singular only for exactly one. Other counts use the locale's grouping, so 0 gives "0 tasks" and,
// in an English locale, 1234 gives "1,234 tasks".
QString taskCount(int count) {
    return count == 1 ? QStringLiteral("1 task")
                      : QStringLiteral("%1 tasks").arg(QLocale().toString(count));
}

} // namespace

TListTodoFrame::TListTodoFrame(QWidget* parent)
    : TBaseListFrame(parent), TaskDate(new TDateEdit), cbPriority(new QComboBox),
      cbCategory(new TListFileSearchBox("cbCategory", QStringLiteral("todocat.txt"),
                                        TListFileSearchBox::Order::AsInFile)),
      JvCheckBox1(new QCheckBox(QStringLiteral("Hide Comp&leted Tasks"))) {
    setObjectName(QStringLiteral("ListTodoFrame"));
    TaskDate->setObjectName(QStringLiteral("TaskDate"));
    TaskDate->setPopupCaption(QStringLiteral("Select Date Range"));
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    cbPriority->addItems({QStringLiteral("1 - LOW"), QStringLiteral("2 - MEDIUM"),
                          QStringLiteral("3 - HIGH"), QStringLiteral("4 - URGENT"),
                          QStringLiteral("5 - CRITICAL")});
    cbPriority->setMinimumWidth(cbPriority->fontMetrics().averageCharWidth() * 24);
    JvCheckBox1->setObjectName(QStringLiteral("JvCheckBox1"));
    AddSearchField(QStringLiteral("D&ue Date:"), TaskDate);
    AddSearchField(QStringLiteral("Pr&iority:"), cbPriority);
    AddSearchField(QStringLiteral("Cate&gory:"), cbCategory);
    AddSearchRow(JvCheckBox1);
    connect(JvCheckBox1, &QCheckBox::clicked, this, &TListTodoFrame::JvCheckBox1Click);

    // The print choices are registered in the order of PrintChoices, which is the same order
    // PrepareReport indexes.
    for (const PrintChoice& choice : PrintChoices)
        AddPrintChoice(choice.name, QLatin1String(choice.caption));
}

void TListTodoFrame::ConfigureList() {
    SetHelpPage(this, QStringLiteral("things-to-do"));
    FExportFieldNames = QStringLiteral("TO_TASKNAME,TO_DUEDATE,TO_DUETIME,TO_PRIORITY,"
                                       "TO_DESCRIPTION,TO_STATUS,TO_CATEGORY,TO_COMPLETED,"
                                       "TO_CREATEDATE,TO_UPDATEDATE");
    FExportCaptions =
        QStringLiteral("\"Task Title\",\"Date Due\",\"Time Due\",Priority,Description,Status,"
                       "Category,Completed,\"Create Date\",\"Update Date\"");
    FDetailFormClass = [](QWidget* parent) { return std::make_unique<TTodoDetailForm>(parent); };
    FListTitle = QStringLiteral("Things To Do");
}

void TListTodoFrame::InitList() {
    SetGridSection(QStringLiteral("ListTodo"));
    TBaseListFrame::InitList();
}

void TListTodoFrame::DefineColumns() {
    const std::pair<const char*, const char*> columns[] = {{"TO_TASKNAME", "Task Title"},
                                                           {"TO_DUEDATE", "Date Due"},
                                                           {"TO_DUETIME", "Time Due"},
                                                           {"TO_PRIORITY", "Priority"},
                                                           {"TO_STATUS", "Status"},
                                                           {"TO_CATEGORY", "Category"},
                                                           {"TO_COMPLETED", "Completed (Y/N)"},
                                                           {"TO_USER", "User"}};
    for (const auto& [field, title] : columns)
        AddColumn(QLatin1String(field), QLatin1String(title));
}

void TListTodoFrame::LoadList() {
    FSortFields = ReadSortOrder();
    // A single space from ReadSortOrder means no saved order, so the list sorts by due date, then
    // priority. Any other saved order clears FSortDirection before it goes into the statement.
    if (FSortFields == QLatin1String(" "))
        FSortFields = QStringLiteral("TO_DUEDATE,TO_PRIORITY");
    else
        FSortDirection.clear();
    // Every task: the search narrows the rows in memory (ApplyFilter) and stays
    // on through every reload.
    TSQLFilter filter(GetTableName());
    filter.AddOrderBy(FSortFields, FSortDirection);
    FListSQL = filter.GetSelectSQL();
    TBaseListFrame::LoadList();
}

// Unticking the box takes its filter away as a click does.
void TListTodoFrame::ClearSearchFields() {
    if (JvCheckBox1->isChecked()) {
        JvCheckBox1->setChecked(false);
        JvCheckBox1Click();
    }
    TaskDate->setDateValue(0);
    cbPriority->setCurrentIndex(-1);
    cbCategory->setCurrentIndex(-1);
    TBaseListFrame::ClearSearchFields();
}

// The tasks due on or after the date, of the priority and of the category
// chosen; with nothing chosen, every task.
void TListTodoFrame::ApplyFilter() {
    // Each chosen field adds one condition, and the conditions are joined with AND. For example, a
    // due date plus priority "3 - HIGH" gives the date condition AND (TO_PRIORITY = the quoted
    // text). A combo box at index -1, as ClearSearchFields leaves it, adds nothing.
    QStringList parts;
    if (!TaskDate->isBlank())
        parts << QStringLiteral("TO_DUEDATE >= ") + FilterDate(TaskDate->dateValue());
    if (cbPriority->currentIndex() >= 0)
        parts << QStringLiteral("(TO_PRIORITY = %1)")
                     .arg(TSQLFilter::Quoted(cbPriority->currentText()));
    if (cbCategory->currentIndex() >= 0)
        parts << QStringLiteral("(TO_CATEGORY = %1)")
                     .arg(TSQLFilter::Quoted(cbCategory->currentText()));
    SetFilterText(parts.join(QStringLiteral(" AND ")));
    TBaseListFrame::ApplyFilter();
}

// Ticked, only the tasks not completed show (an empty flag is no "N"), in the
// order of the flag; unticked, every task in the statement's order. Either way
// the box replaces the search's filter, and Find replaces the box's.
void TListTodoFrame::JvCheckBox1Click() {
    // The sort fields are cleared first so that a sort left by a printed list, or by an earlier
    // tick, does not carry over into the unticked state.
    WithoutGridUpdates([this] { ListDataset->setSortFields({}); });
    if (JvCheckBox1->isChecked()) {
        WithoutGridUpdates(
            [this] { ListDataset->setSortFields({QStringLiteral("TO_COMPLETED")}); });
        SetFilterText(QStringLiteral("TO_COMPLETED = ") + TSQLFilter::Quoted(QStringLiteral("N")));
    } else {
        SetFilterText(QString());
    }
    // This calls the base ApplyFilter rather than this class's own. The box's filter text is
    // therefore not rebuilt from the search fields.
    TBaseListFrame::ApplyFilter();
    ShowSortIndicator();
}

// A time with a day-part marker shows on the 24-hour clock: short, and an
// evening task is not taken for a morning one.
QString TListTodoFrame::DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                                     const QString& Text) const {
    // Only the due time is rewritten, and only when its text holds a space, as in "9:30:00 PM".
    // That time shows as "21:30:00". Every other field keeps its text.
    if (Field != DueTimeField || !Text.contains(QLatin1Char(' ')))
        return Text;
    return FormatDateTime(QStringLiteral("h:nn:ss"), Value.toDouble());
}

void TListTodoFrame::PrepareReport() {
    // The four lists in the menu's order; anything else is the last.
    const PrintChoice& choice = PrintChoices[std::clamp(FPrintKind, 1, 4) - 1];
    WithoutGridUpdates([this, &choice] {
        ListDataset->setSortFields({QLatin1String(choice.order1), QLatin1String(choice.order2)});
    });
    FReportName = QLatin1String(choice.report);
    // The plain list is recognised by its address, since it is the first element. It gets no group
    // field. Every other list groups by its first sort field.
    FGroupField = &choice == PrintChoices ? QString() : QLatin1String(choice.order1);
    FGroupCounts.clear();
    // With no group field, or a field the dataset lacks, fieldIndex is below zero and no counts
    // are made. Otherwise every row adds one to its value's count. For example, three rows with
    // category "Home" give FGroupCounts["Home"] = 3.
    const int field = ListDataset->fieldIndex(FGroupField);
    for (int row = 0; field >= 0 && row < ListDataset->recordCount(); ++row)
        ++FGroupCounts[ListDataset->valueAt(row, field).toString()];
}

std::optional<QString> TListTodoFrame::ReporterGetValue(const QString& Name) {
    // A due time whose time part is zero prints empty. This covers both a midnight time and no
    // time at all.
    if (Name == DueTimeField && DateTime::timePart(ListDataset->asFloat(DueTimeField)) == 0.0)
        return QString();
    if (Name == QLatin1String("TaskCount"))
        return taskCount(ListDataset->recordCount());
    // The plain list has no groups, so the group names get no answer here.
    if (FGroupField.isEmpty())
        return std::nullopt;
    const QString group = ListDataset->asString(FGroupField);
    if (Name == QLatin1String("GroupTitle"))
        return group.trimmed().isEmpty() ? QStringLiteral("(none)") : group;
    if (Name == QLatin1String("GroupCount"))
        return taskCount(FGroupCounts.value(group));
    return std::nullopt;
}
