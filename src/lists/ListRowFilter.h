#pragma once

#include "platform/DateTime.h"

#include <QString>

class TClientDataset;

// A list page's filter over the rows it read (see FilterExpression): texts as
// written, or regardless of letter case and accents when the options say so. Dates are
// written into the expression in the program's date format, quoted, and read
// back in the same format.
namespace ListRowFilter {

QString Date(TDateTime date);

// Shows only the rows the expression keeps; an empty expression shows them all.
void Apply(TClientDataset& rows, const QString& expression);

} // namespace ListRowFilter
