#pragma once

#include <QString>
#include <QtGlobal>

struct InvoiceDraft;

// An invoice as the terminal shows it: its number and status, client, days,
// one line per printed line (description, quantity, unit, rate, amount,
// separated by tabs; hours rounded for print marked with ≈, rates with the
// decimals they are billed with), the entries left out, and the totals in
// the invoice's currency. Days in
// ISO 8601, money with a point and two decimals, as scripts read them.
namespace InvoiceText {

QString Of(const InvoiceDraft& invoice);
// 1234.5 as 1234.50; -0.05 as -0.05; with a currency, 1234.50 EUR.
QString Money(qint64 cents, const QString& currency = QString());

} // namespace InvoiceText
