#pragma once

#include "platform/Duration.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

// Money on invoices in whole cents: every line is rounded half-up once, and
// the totals are sums of the lines as printed, so net + tax = gross to the cent.
namespace InvoiceMoney {

// An amount as stored (a double of the database), in cents, as every report
// prints it (AmountCents).
qint64 CentsOf(double amount);
// Hours in hundredths, half-up: the quantity a time line prints.
qint64 CentiHoursOf(Duration worked);
// Hours in hundredths times a rate of up to four decimals, half-up to the cent.
qint64 LineCents(qint64 centiHours, double rate);
// The cents of one line of these times at its rate (LineCents of their sum),
// shared out among them so that the shares add up to the line: each gets its
// own amount cut to the cent, and the cents left go to the largest parts cut
// off, the earlier first on a tie.
QList<qint64> LineShares(const QList<qint64>& centiHours, double rate);
// Whether hours in hundredths at the rate make no money at all.
bool BillsNothing(qint64 centiHours, double rate);
// The tax on a net amount at a rate in percent, half-up to the cent.
qint64 TaxCents(qint64 netCents, double ratePercent);
// The amount as the database takes it.
double AmountOf(qint64 cents);

// An amount a person typed, in cents: the locale's digits and decimal
// separator (grouping allowed), at most two decimals; nothing when the text is
// not such an amount. A sign is kept: the caller says which amounts it takes.
std::optional<qint64> TypedCents(const QString& text, const QLocale& locale);

// The largest amount an invoice holds in a line or a total, in cents: the
// columns keep cents of amounts up to a thousand billion exactly.
constexpr qint64 MostCents = 100'000'000'000'000 - 1;
// Why a tax rate cannot go on an invoice (not a number, or outside 0 to 100 %),
// or nothing when it can.
std::optional<QString> TaxRateProblem(double ratePercent);
// Why an hourly rate cannot be billed (not a number, negative, or past what
// the columns hold), or nothing when it can.
std::optional<QString> RateProblem(double rate);

} // namespace InvoiceMoney
