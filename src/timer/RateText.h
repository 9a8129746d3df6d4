#pragma once

#include <QString>

// The project rate as the timer grid shows it: six significant digits, two
// decimals, the locale's decimal separator and no thousands separator; no rate
// (0, negative or missing) shows 0.00. The timesheet takes the rate back from this
// text, so what is shown is what is billed.
namespace RateText {

QString format(double rate);
double parse(const QString& text);

} // namespace RateText
