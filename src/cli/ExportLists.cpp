/*
 * Defines every list the export command can write. Each entry has a typed name, a help title, a
 * factory for its page, and search options that are each tied to a page control by its object
 * name. Searches shared by several lists are built once here and reused. The table is built once,
 * on first call, in a static local, and FindExportList returns pointers into it.
 */
#include "cli/ExportLists.h"

#include "cli/NamedChoice.h"

#include "lists/TListCategoriesFrame.h"
#include "lists/TListClientsFrame.h"
#include "lists/TListExpensesFrame.h"
#include "lists/TListFileStoreFrame.h"
#include "lists/TListProjectsFrame.h"
#include "lists/TListTimesheetsFrame.h"
#include "lists/TListTodoFrame.h"

namespace {

// Returns a factory that makes a page with no parent; the caller owns the result.
template <class Page> std::function<TBaseListFrame*()> page() {
    return [] { return TBaseListFrame::Create<Page>(nullptr); };
}

// A name search with value NAME. Its names function supplies the names the typed prefix is looked
// up in.
ListSearchOption text(const char* option, const char* control, const char* help,
                      std::function<QStringList()> names) {
    return {{QLatin1String(option), QStringLiteral("NAME"), QLatin1String(help)},
            QLatin1String(control),
            std::move(names)};
}

// A day search with value DAY. It has no names function, so names stays empty.
ListSearchOption day(const char* option, const char* control, const char* help) {
    return {{QLatin1String(option), QStringLiteral("DAY"), QLatin1String(help)},
            QLatin1String(control)};
}

// A search by a choice box's value; like a day, it has no names to look through.
ListSearchOption choice(const char* option, const char* control, const char* help) {
    return {{QLatin1String(option), QStringLiteral("VALUE"), QLatin1String(help)},
            QLatin1String(control)};
}

// A tick box: an empty value name makes the option a flag with no value.
ListSearchOption tick(const char* option, const char* control, const char* help) {
    return {{QLatin1String(option), QString(), QLatin1String(help)}, QLatin1String(control)};
}

// Client and project are shared by several lists. The lambdas put off fetching names until a
// search asks, not at static initialization.
const ListSearchOption client =
    text("client", "ClientName", "the rows of the clients whose names begin so",
         [] { return NamedChoice::ClientNames(); });
const ListSearchOption project =
    text("project", "ProjectName", "the rows of the projects whose names begin so",
         [] { return NamedChoice::ProjectNames(); });
// Shared by timesheets and projects. This box keeps its state in the options, which is why
// runExport restores that option.
const ListSearchOption hideCompletedProjects =
    tick("hide-completed", "cbShowHide", "leave out completed projects");

} // namespace

const QList<ExportList>& ExportLists() {
    static const QList<ExportList> lists = {
        {QStringLiteral("timesheets"),
         QStringLiteral("Timesheets"),
         page<TListTimesheetsFrame>(),
         {client, project, day("from", "StartDate", "the timesheets started on this day or later"),
          day("to", "EndDate", "the timesheets started on this day or earlier"),
          hideCompletedProjects}},
        {QStringLiteral("projects"),
         QStringLiteral("Projects"),
         page<TListProjectsFrame>(),
         {client, project, day("start", "StartDate", "the projects that start on this day"),
          hideCompletedProjects}},
        {QStringLiteral("clients"), QStringLiteral("Clients"), page<TListClientsFrame>(), {client}},
        {QStringLiteral("categories"),
         QStringLiteral("Categories"),
         page<TListCategoriesFrame>(),
         {}},
        {QStringLiteral("expenses"),
         QStringLiteral("Expenses"),
         page<TListExpensesFrame>(),
         {day("from", "ExpenseDate", "the expenses of this day or later"),
          choice("type", "cbExpenseType", "the expenses of this expense type"),
          choice("category", "cbCategory", "the expenses of this category"),
          choice("payment", "cbPaymentType", "the expenses paid so")}},
        {QStringLiteral("todos"),
         QStringLiteral("Things To Do"),
         page<TListTodoFrame>(),
         {day("from", "TaskDate", "the tasks due on this day or later"),
          choice("priority", "cbPriority", "the tasks of this priority (1 - LOW ... 5 - CRITICAL)"),
          choice("category", "cbCategory", "the tasks of this category"),
          tick("hide-completed", "JvCheckBox1",
               "leave out completed tasks; the list does this instead of a search, not with one")},
         true},
        // The list finds a client's files through a picker only: here it has no searches.
        {QStringLiteral("files"), QStringLiteral("Stored Files"), page<TListFileStoreFrame>(), {}},
    };
    return lists;
}

// Returns the first entry whose name matches in any letter case. The pointer stays valid for the
// program's life, and nullptr means no list has that name.
const ExportList* FindExportList(const QString& name) {
    for (const ExportList& list : ExportLists()) {
        if (list.name.compare(name, Qt::CaseInsensitive) == 0)
            return &list;
    }
    return nullptr;
}
