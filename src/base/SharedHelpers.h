#pragma once

#include "platform/DateTime.h"
#include "platform/DurationText.h"
#include "platform/MessageBox.h"

#include <QLocale>
#include <QString>

// The program-wide date format, built by BuildFormatTexts when the main window is made.
extern QString DateFormat; // LocaleDateFormat()

// True while a task timer runs; list pages refuse to delete meanwhile.
extern bool TimerActive;

void BuildFormatTexts();

// "YYYY/MM/DD", "DD/MM/YYYY", "MM/DD/YYYY" after the order of the locale's short
// date, or the empty text (the short date itself) when its order is another.
QString LocaleDateFormat();
// The day of a moment, never its time: in LocaleDateFormat, or the locale's
// short date with four-digit years when that is empty.
QString FormatDay(TDateTime moment);

TDateTime RoundToMinute(TDateTime moment);
// The moment as it goes with its time rounded by RoundToMinute: the next day's
// midnight when the time rounds up to it (23:59:50 is 00:00:00 of the next
// day), otherwise the moment itself.
TDateTime WithRoundedDay(TDateTime moment);
// The rate (per hour) times the length, to four decimals.
double CalcAmount(double rate, Duration duration);
// An amount to the cent, as every report and export prints it (half away
// from zero on the decimal it was written as, see AmountCents). Totals add
// these, so a total is the sum of the amounts printed above it.
double RoundToCents(double amount);
// An amount as the lists show it: two decimals, the locale's decimal separator, no grouping.
QString FormatFixed2(double amount);
// An amount as the timesheet list shows it: the locale's currency format with two decimals.
QString FormatMoney(double amount);
// An amount as every report and export writes it: the locale's grouping and
// decimal separator, two decimals, no currency sign (not every report has room for one).
QString FormatAmount(double amount);
// An hourly rate as it is billed: as FormatAmount, but with the four decimals
// a rate may hold (87.4567, 12,345.678, 80.00).
QString FormatRate(double rate, const QLocale& locale = QLocale());
// A rate as the timesheet list shows it: as FormatMoney, with FormatRate's decimals.
QString FormatMoneyRate(double rate);

// Throws EConvertError for characters that are not digits or no valid moment.
TDateTime StampToDateTime(const QString& text, const QString& format);

QString FirstWord(const QString& text);
bool CheckFileExists(const QString& fileName);
MessageButton ShowCaptionedMessage(const QString& caption, const QString& text, MessageKind kind,
                                   MessageButtons buttons);
