#pragma once

#include "platform/Duration.h"

#include <QtGlobal>

// Money on invoices in whole cents: every line is rounded half-up once, and
// the totals are sums of the lines as printed, so net + tax = gross to the cent.
namespace InvoiceMoney {

// An amount as stored (a double of the database), in cents, half-up.
qint64 CentsOf(double amount);
// Hours in hundredths, half-up: the quantity a time line prints and bills.
qint64 CentiHoursOf(Duration worked);
// The amount of a time line: its printed hours at the rate, half-up to the cent.
qint64 LineCents(qint64 centiHours, double rate);
// The tax on a net amount at a rate in percent, half-up to the cent.
qint64 TaxCents(qint64 netCents, double ratePercent);
// The amount as the database takes it.
double AmountOf(qint64 cents);

} // namespace InvoiceMoney
