/*
 * Lists the navigation bar's pages in button order. Each entry has a caption, an icon and a
 * factory that builds the page on a parent. Timesheets and Week also carry a reload to run when
 * the user arrives from the timer's tab, and the other entries pass nullptr there.
 */
#include "app/TListPageKind.h"

#include "lists/DashboardPage.h"
#include "lists/TListCategoriesFrame.h"
#include "lists/TListClientsFrame.h"
#include "lists/TListExpensesFrame.h"
#include "lists/TListFileStoreFrame.h"
#include "lists/TListInvoicesFrame.h"
#include "lists/TListProjectsFrame.h"
#include "lists/TListTimesheetsFrame.h"
#include "lists/TListTodoFrame.h"
#include "lists/WeekPage.h"

namespace {

// Each list frame is built through TBaseListFrame::Create with the given frame class. The Week and
// Dashboard pages are built with new directly.
template <class Page> ListPageFactory page() {
    return [](QWidget* parent) -> QWidget* { return TBaseListFrame::Create<Page>(parent); };
}

} // namespace

QString DashboardCaption() {
    return QStringLiteral("Dashboard");
}

QList<TListPageKind> ListPageKinds() {
    // Each reload lambda casts the page back to the type its own factory made, so a factory and
    // its reload must be changed together.
    return {
        {QStringLiteral("Clients"), TIcon::Clients, page<TListClientsFrame>(), nullptr},
        {QStringLiteral("Projects"), TIcon::Project, page<TListProjectsFrame>(), nullptr},
        {QStringLiteral("Timesheets"), TIcon::Timesheet, page<TListTimesheetsFrame>(),
         [](QWidget* page) { static_cast<TBaseListFrame*>(page)->LoadList(); }},
        {QStringLiteral("Week"), TIcon::Week,
         [](QWidget* parent) -> QWidget* { return new WeekPage(parent); },
         [](QWidget* page) { static_cast<WeekPage*>(page)->Reload(); }},
        {QStringLiteral("Categories"), TIcon::Categories, page<TListCategoriesFrame>(), nullptr},
        {QStringLiteral("Expenses"), TIcon::Expenses, page<TListExpensesFrame>(), nullptr},
        {QStringLiteral("Things To Do"), TIcon::Todo, page<TListTodoFrame>(), nullptr},
        {QStringLiteral("Stored Files"), TIcon::StoredFiles, page<TListFileStoreFrame>(), nullptr},
        {QStringLiteral("Invoices"), TIcon::Report, page<TListInvoicesFrame>(), nullptr},
        // The main window gives it the lists its figures open (DashboardFactory).
        {DashboardCaption(), TIcon::Dashboard,
         [](QWidget* parent) -> QWidget* { return new DashboardPage(parent); }, nullptr},
    };
}
