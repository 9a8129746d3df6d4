#include "lists/ChildRowsRefusal.h"

#include "platform/MessageBox.h"

#include <QCoreApplication>

bool RefusedForChildRows(const QString& childRows, const QString& what) {
    if (childRows.isEmpty())
        return false;
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                QCoreApplication::translate("ChildRowsRefusal",
                                            "%1 still has %2. Nothing was deleted: move them to "
                                            "another project or delete them first, so that none "
                                            "is left pointing at what no longer exists.")
                    .arg(what, childRows),
                OkButton);
    return true;
}
