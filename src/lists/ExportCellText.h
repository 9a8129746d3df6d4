#pragma once

#include "lists/ExportValue.h"

#include <QString>

// A value as a list writes it into a text: dates in the short date format with
// four-digit years, times in the short time format, lengths of time in whole
// hours, minutes and seconds, numbers with the locale's decimal separator and
// no grouping, money as the reports print it, flags as "Y" or "N".
namespace ExportCellText {

QString text(const ExportValue& value);
// Numbers and lengths of time line up on the right; everything else on the left.
bool alignsRight(const ExportValue& value);

} // namespace ExportCellText
