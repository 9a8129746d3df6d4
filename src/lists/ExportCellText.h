#pragma once

#include "lists/ExportValue.h"

#include <QString>

// A value as a list writes it into a text: dates in the short date format,
// moments in the long date format, times in the short time format, lengths of
// time in whole hours, minutes and seconds, numbers with the locale's decimal
// separator and no grouping, flags as "True" or "False".
namespace ExportCellText {

QString text(const ExportValue& value);
// Numbers and lengths of time line up on the right; everything else on the left.
bool alignsRight(const ExportValue& value);

} // namespace ExportCellText
