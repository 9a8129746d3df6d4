#pragma once

#include "platform/DateTime.h"
#include "platform/MessageBox.h"

#include <QString>

// Program-wide format texts, built by BuildFormatTexts when the main window is made.
extern QString DurationFormat;     // "hh:mm" with the locale's time separator
extern QString LongDurationFormat; // "hh:mm:ss"
extern QString DateFormat;         // LocaleDateFormat()

// True while a task timer runs; list pages refuse to delete meanwhile.
extern bool TimerActive;

void BuildFormatTexts();

// "YYYY/MM/DD", "DD/MM/YYYY", "MM/DD/YYYY" after the order of the locale's short
// date, or the empty text (the short date itself) when its order is another.
QString LocaleDateFormat();

TDateTime TruncSeconds(TDateTime moment);
TDateTime RoundToMinute(TDateTime moment);
double CalcAmount(double rate, TDateTime duration);
QString FormatDuration(TDateTime duration);
// A duration as hours and minutes, the hours not stopping at 24.
QString FormatHoursMinutes(TDateTime duration);
// An amount as the lists show it: two decimals, the locale's decimal separator, no grouping.
QString FormatFixed2(double amount);
// An amount as the reports print it: the locale's currency format with two decimals.
QString FormatMoney(double amount);

// Throws EConvertError for characters that are not digits or no valid moment.
TDateTime StampToDateTime(const QString& text, const QString& format);

QString FirstWord(const QString& text);
bool CheckFileExists(const QString& fileName);
MessageButton ShowCaptionedMessage(const QString& caption, const QString& text, MessageKind kind,
                                   MessageButtons buttons);
