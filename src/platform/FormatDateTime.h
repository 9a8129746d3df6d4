#pragma once

#include "platform/DateTime.h"

#include <QString>

// Formats a date-time with the program's traditional format letters (letter case
// ignored): d dd ddd dddd ddddd, m mm mmm mmmm (minutes right after an hour),
// yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm, "/" for the locale's date
// separator, ":" for its time separator, quoted literals. An empty format gives
// the short date, followed by the long time when the time is not midnight.
QString FormatDateTime(const QString& format, TDateTime value);

// A day as the lists show it: the locale's short date with the year widened to
// four digits (under a short date like M/d/yy a year such as 26 is ambiguous).
QString FormatDateFullYear(TDateTime value);
// A calendar day as FormatDateFullYear gives it; blank for none (an invalid date).
QString FormatDayFullYear(const QDate& day);
// The day as FormatDateFullYear gives it, and the long time when it is not midnight.
QString FormatDateTimeFullYear(TDateTime value);
