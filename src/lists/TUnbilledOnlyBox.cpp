/*
 * A check box that, while ticked, adds an is-null test on the caller's invoice column to a list's
 * filter, joined with AND.
 */
#include "lists/TUnbilledOnlyBox.h"

#include "base/TSQLFilter.h"

TUnbilledOnlyBox::TUnbilledOnlyBox() : QCheckBox(QStringLiteral("Un&billed only")) {
    setObjectName(QStringLiteral("UnbilledOnly"));
    setToolTip(QStringLiteral("Leave out the entries an invoice bills."));
}

void TUnbilledOnlyBox::AddCondition(TSQLFilter& filter, const QString& invoiceColumn) const {
    if (isChecked())
        filter.AddIsNull(invoiceColumn, QStringLiteral("AND"));
}
