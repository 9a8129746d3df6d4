#include "app/DashboardLinks.h"

#include "app/TMainForm.h"
#include "lists/DashboardPage.h"
#include "lists/TListInvoicesFrame.h"
#include "lists/TListTimesheetsFrame.h"

namespace {

template <class List> List* openList(TMainForm& form, const QString& caption) {
    return qobject_cast<List*>(form.OpenListPage(caption, form.ListFactory(caption)));
}

} // namespace

ListPageFactory DashboardFactory(TMainForm& form) {
    return [&form](QWidget* parent) -> QWidget* {
        auto* page = new DashboardPage(parent);
        QObject::connect(
            page, &DashboardPage::timesheetsWanted, &form, [&form](const TimesheetSearch& search) {
                if (auto* list =
                        openList<TListTimesheetsFrame>(form, QStringLiteral("Timesheets"))) {
                    list->ShowRows(search);
                    list->FocusRows();
                }
            });
        QObject::connect(page, &DashboardPage::invoicesWanted, &form, [&form] {
            if (auto* list = openList<TListInvoicesFrame>(form, QStringLiteral("Invoices"))) {
                list->ShowOverdue();
                list->FocusRows();
            }
        });
        return page;
    };
}
