#pragma once

#include <QString>

// The project rate as the timer grid shows it: the decimals it holds, two at
// least and four at most, the locale's decimal separator and no thousands
// separator; no rate (0, negative or missing) shows 0.00. The timesheet takes
// the rate back from this text, so a run bills the project's rate as every
// other row of the project does.
namespace RateText {

QString format(double rate);
double parse(const QString& text);

} // namespace RateText
