/*
 * A check box that, when ticked, limits a search to entries whose owner column equals the current
 * person. That condition is joined to the filter with AND.
 */
#include "lists/TMineOnlyBox.h"

#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"

TMineOnlyBox::TMineOnlyBox() : QCheckBox(QStringLiteral("M&ine only")) {
    setObjectName(QStringLiteral("MineOnly"));
    setToolTip(QStringLiteral("Leave out the entries of other people."));
}

void TMineOnlyBox::AddCondition(TSQLFilter& filter, const QString& ownerColumn) const {
    if (isChecked())
        filter.AddEquals(ownerColumn, options->Person(), false, QStringLiteral("AND"));
}
