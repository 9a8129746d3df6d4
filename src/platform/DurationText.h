#pragma once

#include "platform/Duration.h"

#include <QString>

#include <optional>

// The one way a length is written for people: whole hours however many
// (26:30:00), minutes and seconds, two digits at least each, with the locale's
// time separator. Rows and their totals both use it, so the seconds that add
// up to a total are there to see. A fraction of a second is dropped.
QString FormatDuration(Duration duration);
// The same with colons whatever the locale, as spreadsheets read a length.
QString FormatDurationWithColons(Duration duration);
// Hours and minutes alone, for a running timer that moves a minute at a time.
QString FormatHoursMinutes(Duration duration);
// A length as a person types it: hours, hours and minutes, or hours, minutes
// and seconds, separated by the locale's time separator or a colon. Nothing
// when the text is none of these.
std::optional<Duration> ParseDuration(const QString& text);
// A length typed into a box: as ParseDuration, except that three to six digits
// alone are read as a time picker reads them, hours and minutes ("0245" is
// 02:45:00, "930" 09:30:00) and then seconds ("013015").
std::optional<Duration> ParseTypedDuration(const QString& text);
// Why a text typed as a length was not taken, with examples of what is.
QString NotALengthText(const QString& typed);
// Digits and separators on the way to a length as it is typed: "12", "12:", "1:3".
bool CouldBecomeDuration(const QString& text);
