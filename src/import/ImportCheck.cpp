/*
 * Checks a row against the rules every format shares, in a fixed order, and returns only the first
 * rule it breaks, in words.
 */
#include "import/ImportCheck.h"

#include <QLocale>

QString ImportCheck::problem(const ImportRow& row) {
    if (!row.date.isValid())
        return tr("The row has no date.");
    if (row.start.isValid() && row.end.isValid() && row.end < row.start)
        return tr("The row ends before it starts.");
    // A running row may have zero seconds; every other row needs a positive length.
    if (!row.running && row.seconds <= 0)
        return tr("The row has no length of time.");
    if (row.seconds > MaxHours * 3600)
        return tr("The length of %1 hours is more than %2 hours.")
            .arg(QLocale().toString(row.seconds / 3600))
            .arg(QLocale().toString(MaxHours));
    if (row.rateCents && *row.rateCents < 0)
        return tr("The rate is negative.");
    if (row.amountCents && *row.amountCents < 0)
        return tr("The amount is negative.");
    return QString();
}
