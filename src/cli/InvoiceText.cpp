/*
 * Renders invoices and money as plain text for the terminal. Of builds a list of lines and joins
 * them with newlines: heading, client, days, one tab-separated row per invoice line, the left-out
 * entries and the totals. Money formats every amount in it from integer cents.
 */
#include "cli/InvoiceText.h"

#include "base/SharedHelpers.h"
#include "cli/IsoText.h"
#include "invoices/InvoiceDraft.h"
#include "invoices/InvoiceLines.h"
#include "invoices/InvoiceMoney.h"

#include <QLocale>

namespace InvoiceText {

QString Money(qint64 cents, const QString& currency) {
    // The sign is written separately and the magnitude split into whole units and two zero-padded
    // cents, so -5 gives "-0.05" and 123450 gives "1234.50".
    const qint64 whole = qAbs(cents);
    return QStringLiteral("%1%2.%3%4")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'))
        .arg(currency.isEmpty() ? QString() : QLatin1Char(' ') + currency);
}

QString Of(const InvoiceDraft& invoice) {
    const InvoiceTotals totals = invoice.Totals();
    QStringList lines;
    // A credit note names the invoice it credits and that invoice's issue day. An invoice without
    // a number is a draft and shows no status.
    if (invoice.credits)
        lines << QStringLiteral("Credit note %1 for invoice %2 of %3")
                     .arg(invoice.number, invoice.credits->number,
                          IsoText::Day(invoice.credits->issued));
    else
        lines << (invoice.number.isEmpty()
                      ? QStringLiteral("Draft invoice, not issued")
                      : QStringLiteral("Invoice %1 (%2)").arg(invoice.number, invoice.status));
    lines << QStringLiteral("Client: ") + invoice.clientName;
    if (!invoice.currency.isEmpty())
        lines << QStringLiteral("Currency: ") + invoice.currency;
    lines << QStringLiteral("Issued %1, due %2; period %3 to %4")
                 .arg(IsoText::Day(invoice.issued), IsoText::Day(invoice.due),
                      IsoText::Day(invoice.from), IsoText::Day(invoice.to));
    lines << QString();
    for (const InvoiceLine& line : invoice.lines) {
        // Quantities are always in the C locale with two decimals, so 1.5 prints as 1.50.
        const QString quantity = QLocale::c().toString(line.quantity, 'f', 2);
        const QString days =
            line.lastDay == line.firstDay
                ? IsoText::Day(line.firstDay)
                : IsoText::Day(line.firstDay) + QStringLiteral("..") + IsoText::Day(line.lastDay);
        // Time lines whose hours do not bill exactly get ≈ before the quantity. Time rates keep
        // their own decimals through FormatRate, while other rates are shown as money through
        // cents. Line amounts carry no currency; only the totals do.
        lines << QStringList{days,
                             line.description,
                             line.isTime() && !line.hoursBillExactly()
                                 ? QStringLiteral("\u2248") + quantity
                                 : quantity,
                             line.unit,
                             line.isTime() ? FormatRate(line.rate, QLocale::c())
                                           : Money(InvoiceMoney::CentsOf(line.rate)),
                             Money(line.cents)}
                     .join(QLatin1Char('\t'));
    }
    if (!invoice.leftOut.isEmpty())
        lines << InvoiceLines::LeftOutText(invoice.leftOut.size(), QLocale::c());
    lines << QString();
    lines << QStringLiteral("Net\t") + Money(totals.net, invoice.currency);
    // 'g' with six significant digits drops needless zeros: a rate of 19 prints as "Tax 19%" and
    // 7.5 as "Tax 7.5%".
    lines << QStringLiteral("Tax %1%\t%2")
                 .arg(QLocale::c().toString(invoice.taxRate, 'g', 6),
                      Money(totals.tax, invoice.currency));
    lines << QStringLiteral("Total\t") + Money(totals.gross, invoice.currency);
    // The notes follow after a blank line, and only when there are any.
    if (!invoice.notes.isEmpty())
        lines << QString() << invoice.notes;
    return lines.join(QLatin1Char('\n'));
}

} // namespace InvoiceText
