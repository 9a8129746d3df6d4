#pragma once

#include "import/TextEncoding.h"

#include <QChar>

// The order of day, month and year in dates written with numbers only.
enum class DateOrder { Detect, YearMonthDay, DayMonthYear, MonthDayYear };

// What the person may choose about a file; Detect and a null QChar leave it to
// the file.
struct ImportOptions {
    TextEncoding encoding = TextEncoding::Detect;
    QChar separator;
    DateOrder dateOrder = DateOrder::Detect;
    // The mark before the decimals; null: a comma with semicolon separators, else a point.
    QChar decimalMark;
};
