#include "reports/InvoiceReportVariables.h"

#include "base/SharedHelpers.h"
#include "invoices/InvoiceMoney.h"
#include "platform/FormatDateTime.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString money(qint64 cents) {
    return FormatAmount(InvoiceMoney::AmountOf(cents));
}

QString tr(const char* text) {
    return QCoreApplication::translate("InvoiceReport", text);
}

QString number(const InvoiceDraft& i) {
    return i.number.isEmpty() ? QStringLiteral("(given when issued)") : i.number;
}

} // namespace

InvoiceReportVariables::InvoiceReportVariables(const InvoiceDraft& invoice)
    : m_invoice(invoice), m_totals(invoice.Totals()) {
    for (const BilledEntry& b : invoice.billed) {
        m_recordCents += b.cents;
        m_recordLength += b.length;
    }
}

std::optional<QString> InvoiceReportVariables::value(const QString& name) {
    const InvoiceDraft& i = m_invoice;
    if (name == QLatin1String("INVOICENUMBER"))
        return number(i);
    if (name == QLatin1String("ISSUEDATE"))
        return FormatDayFullYear(i.issued);
    if (name == QLatin1String("DUEDATE"))
        return FormatDayFullYear(i.due);
    if (name == QLatin1String("PERIOD"))
        return FormatDayFullYear(i.from) + QStringLiteral(" – ") + FormatDayFullYear(i.to);
    if (name == QLatin1String("BILLTO"))
        return i.billTo;
    if (name == QLatin1String("NET"))
        return money(m_totals.net);
    // Beside the captions of the amount columns and the totals.
    if (name == QLatin1String("CURRENCY"))
        return i.currency;
    if (name == QLatin1String("TAXCAPTION"))
        return QStringLiteral("Tax %1 % %2")
            .arg(QLocale().toString(i.taxRate, 'g', 6), i.currency)
            .trimmed();
    if (name == QLatin1String("TAX"))
        return money(m_totals.tax);
    if (name == QLatin1String("GROSS"))
        return money(m_totals.gross);
    if (name == QLatin1String("RECORDTOTAL"))
        return money(m_recordCents);
    if (name == QLatin1String("RECORDTIME"))
        return FormatDuration(m_recordLength);
    if (name == QLatin1String("RECORDOF"))
        return tr("Invoice No. %1 of %2 to %3: every entry its lines bill, with its day, the "
                  "time it bills and its amount.")
            .arg(number(i), FormatDayFullYear(i.issued), i.clientName);
    if (name == QLatin1String("TERMS") && i.credits)
        return tr("This credit note reduces invoice No. %1 of %2 by its total.")
            .arg(i.credits->number, FormatDayFullYear(i.credits->issued));
    if (name == QLatin1String("TERMS")) {
        QStringList terms;
        if (i.due.isValid())
            terms << QStringLiteral("Please pay the total by %1, quoting the invoice number.")
                         .arg(FormatDayFullYear(i.due));
        terms << i.sender.paymentNote;
        terms.removeAll(QString());
        return terms.join(QLatin1Char(' '));
    }
    if (name == QLatin1String("SENDERFOOT")) {
        QStringList parts{i.sender.name, i.sender.address.join(QStringLiteral(", ")),
                          i.sender.TaxLine()};
        parts.removeAll(QString());
        return parts.join(QStringLiteral("  ·  "));
    }
    if (name == QLatin1String("BANKDETAILS"))
        return i.sender.BankLine();
    if (name == QLatin1String("NOTES"))
        return i.notes;
    if (name == QLatin1String("STATUSNOTE")) {
        if (i.status == QLatin1String("Issued") || i.credits)
            return QString();
        return i.status.toUpper();
    }
    return std::nullopt;
}
