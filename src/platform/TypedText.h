#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// Dates and times of day as people type them under the default locale: the
// locale's own short forms (two-digit years too), four-digit years, any of the
// usual separators or none at all, month names, a.m. and p.m.
namespace TypedText {

// Day, month and year in the order of the date format given (the locale's
// short date unless told), separated by any blank or sign ("12/3/26",
// "3.12.2026", "5 Jan 2027", "2026-12-03") or written as digits alone
// ("3152024", "03122026"). A two-digit year is the one within 80 years before
// and 19 after this year. Nothing when the text names no such day.
std::optional<QDate> ParseDate(const QString& text, const QString& format = QString());
// Text on its way to a date: at most three parts, none too long for one.
bool CouldBecomeDate(const QString& text);

// Hours and minutes, seconds if given, with a colon, a point or the locale's
// separator, or digits alone ("930", "0930"); hours up to 23, or up to 12
// followed by the locale's a.m. or p.m. text, "am", "pm", "a" or "p".
std::optional<QTime> ParseTimeOfDay(const QString& text);
bool CouldBecomeTimeOfDay(const QString& text);

} // namespace TypedText
