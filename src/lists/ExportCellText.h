#pragma once

#include "lists/ExportValue.h"

#include <QString>

// A value as a list writes it into a text: dates in the short date format with
// four-digit years, times in the short time format, lengths of time in whole
// hours, minutes and seconds, numbers with the locale's decimal separator and
// no grouping, money as the reports print it, flags as "Y" or "N".
namespace ExportCellText {

QString text(const ExportValue& value);
// A value as a spreadsheet takes it from a delimited file: dates and moments in
// ISO 8601 (2026-12-10, 2026-12-10 09:00:00), whatever the language; times of
// day and lengths of time as hours, minutes and seconds with colons; numbers
// and money plain, no grouping, with the locale's decimal mark, which is what
// a spreadsheet in that language reads as a number.
QString dataText(const ExportValue& value);
// Numbers and lengths of time line up on the right; everything else on the left.
bool alignsRight(const ExportValue& value);

} // namespace ExportCellText
