/*
 * Checks that run before a command over a list's rows: Exist and Whole show a message and return
 * false when the list is closed or its reading stopped short. Complete reads the remaining rows of
 * a list still reading them.
 */
#include "lists/ListRows.h"

#include "dataset/TClientDataset.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

bool ListRows::Exist(const TClientDataset& rows, const QString& cannot) {
    // An open dataset counts as holding rows; the list page closes a dataset whose statement found
    // none.
    if (rows.active())
        return true;
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                QStringLiteral("The list is empty: ") + cannot, OkButton);
    return false;
}

bool ListRows::Whole(const TClientDataset& rows, const QString& cannot) {
    if (!rows.cutShort())
        return true;
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                QStringLiteral("Not every row of the list could be read: ") + cannot +
                    QStringLiteral(" Refresh the list, then try again."),
                OkButton);
    return false;
}

void ListRows::Complete(TClientDataset& rows) {
    if (!rows.fetching())
        return;
    // The wait cursor stays up for the scope of the fetch.
    const WaitCursor wait;
    rows.fetchAll();
}
