#pragma once

#include <QChar>
#include <QString>

// The user's regional settings, all taken from the default QLocale.
namespace LocaleFormats {

QString shortDateFormat(); // Qt pattern, e.g. "dd.MM.yy"
// The short date with four-digit years: Qt reads two-digit years in the 1900s.
QString shortDateFormatFullYear();
QString longDateFormat(); // e.g. "dddd, d MMMM yyyy"
QString longTimeFormat(); // Qt pattern without the time-zone field
QString shortTimeFormat();
QChar dateSeparator();
QChar timeSeparator();
QChar decimalSeparator();
QChar thousandsSeparator();
QString currencySymbol();

} // namespace LocaleFormats
