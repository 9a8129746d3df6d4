/*
 * Carries out the invoice actions that work on invoices already stored. Each action except List
 * turns the number typed after the action into a store key with keyOf, then loads the invoice as
 * issued with invoiceOf. It then prints the invoice, saves it as a PDF, records a payment, issues
 * a credit note or cancels it through InvoiceStore. An unknown number ends in CommandFailure and a
 * malformed option value in UsageError; whatever InvoiceStore throws ends the command before any
 * message is printed.
 */
#include "cli/InvoiceRecordCommands.h"

#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "cli/CommandArguments.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/InvoiceText.h"
#include "cli/IsoText.h"
#include "cli/NameMatch.h"
#include "cli/OptionValues.h"
#include "cli/UsageError.h"
#include "invoices/InvoiceMoney.h"
#include "invoices/InvoiceNumber.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "reports/InvoiceReport.h"
#include "reports/PrinterPaperSize.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>

namespace {

// The key of the invoice the first argument numbers.
QString keyOf(const CommandArguments& arguments) {
    // argument(0) is the action, so the invoice number is the second argument.
    const QString number = arguments.argument(1);
    if (const std::optional<QString> key = InvoiceStore::KeyOfNumber(number))
        return *key;
    // The summaries are read only on a miss, to offer numbers close to the typed one; when none is
    // close, the message ends after the quoted number.
    QStringList numbers;
    for (const InvoiceStore::Summary& invoice : InvoiceStore::Summaries())
        numbers << invoice.number;
    QString text = QStringLiteral("no invoice has the number \"%1\"").arg(number);
    if (const QStringList near = NameMatch::Near(number, numbers); !near.isEmpty())
        text += QStringLiteral("; did you mean %1?").arg(near.join(QStringLiteral(", ")));
    throw CommandFailure(text);
}

InvoiceDraft invoiceOf(const CommandArguments& arguments) {
    // A number can map to a key whose invoice then cannot be loaded; that case gets its own
    // message instead of keyOf's suggestions.
    const std::optional<InvoiceDraft> invoice = InvoiceStore::Load(keyOf(arguments));
    if (!invoice)
        throw CommandFailure(QStringLiteral("the invoice no longer exists"));
    return *invoice;
}

// Cents to a JSON number: 12345 becomes 123.45 and -500 becomes -5.
double amount(qint64 cents) {
    return double(cents) / 100;
}

QJsonObject jsonOf(const InvoiceStore::Summary& invoice) {
    return {{QStringLiteral("number"), invoice.number},
            {QStringLiteral("client"), invoice.clientName},
            {QStringLiteral("issued"), IsoText::Day(invoice.issued)},
            {QStringLiteral("due"), IsoText::Day(invoice.due)},
            {QStringLiteral("from"), IsoText::Day(invoice.from)},
            {QStringLiteral("to"), IsoText::Day(invoice.to)},
            {QStringLiteral("status"), invoice.status},
            {QStringLiteral("net"), amount(invoice.totals.net)},
            {QStringLiteral("tax"), amount(invoice.totals.tax)},
            {QStringLiteral("gross"), amount(invoice.totals.gross)},
            {QStringLiteral("currency"), invoice.currency}};
}

} // namespace

namespace InvoiceRecordCommands {

void List(const CommandArguments& arguments, CommandOutput& output) {
    const QList<InvoiceStore::Summary> invoices = InvoiceStore::Summaries();
    if (arguments.flag(QStringLiteral("json"))) {
        QJsonArray rows;
        for (const InvoiceStore::Summary& invoice : invoices)
            rows.append(jsonOf(invoice));
        // The whole array is written in one piece, so a store without invoices still gives an
        // empty JSON array rather than no output.
        output.write(QJsonDocument(rows).toJson(QJsonDocument::Indented));
        return;
    }
    // Without --json, each invoice gets one tab-separated line. The gross total goes through
    // InvoiceText::Money without a currency because the currency has its own column; 123456 cents
    // prints as 1234.56.
    for (const InvoiceStore::Summary& invoice : invoices)
        output.line(QStringList{
            invoice.number, IsoText::Day(invoice.issued), IsoText::Day(invoice.due), invoice.status,
            InvoiceText::Money(invoice.totals.gross), invoice.clientName, invoice.currency}
                        .join(QLatin1Char('\t')));
}

void Show(const CommandArguments& arguments, CommandOutput& output) {
    const InvoiceDraft invoice = invoiceOf(arguments);
    if (!arguments.has(QStringLiteral("pdf"))) {
        output.line(InvoiceText::Of(invoice));
        return;
    }
    // The file is rendered afresh from the loaded invoice, and only the path given is written and
    // reported.
    const QString pdf = arguments.path(arguments.value(QStringLiteral("pdf")));
    InvoiceReport(invoice, PrinterPaperSize()).SavePdf(pdf);
    output.line(QStringLiteral("Saved as ") + QDir::toNativeSeparators(pdf));
}

void Paid(const CommandArguments& arguments, CommandOutput& output) {
    const InvoiceDraft invoice = invoiceOf(arguments);
    // Without --date, the payment is dated from Clock's current moment, not from any day of the
    // invoice.
    const QDate day =
        OptionValues::Day(arguments, QStringLiteral("date")).value_or(Clock::now().date());
    std::optional<qint64> cents;
    if (arguments.has(QStringLiteral("amount"))) {
        const QString text = arguments.value(QStringLiteral("amount"));
        // The C locale makes a typed amount read the same whatever the system's language. A text
        // that does not parse and an amount of 0 or below are both refused before anything is
        // stored.
        cents = InvoiceMoney::TypedCents(text, QLocale::c());
        if (!cents || *cents <= 0)
            throw UsageError(QStringLiteral("--amount takes an amount above 0 with at most two "
                                            "decimals, as 99.95, not \"%1\"")
                                 .arg(text));
    }
    // Without --amount, cents stays empty and the store settles all that is outstanding. The
    // return value is what remains open after this payment.
    const qint64 outstanding = InvoiceStore::RecordPayment(invoice.key, day, cents);
    // A zero remainder reports the invoice as paid; any other remainder is shown with the payment
    // day.
    if (outstanding == 0)
        output.line(QStringLiteral("Invoice %1 is paid.").arg(invoice.number));
    else
        output.line(QStringLiteral("Invoice %1: paid on %2; %3 is outstanding.")
                        .arg(invoice.number, IsoText::Day(day),
                             FormatAmount(InvoiceMoney::AmountOf(outstanding))));
}

void Credit(const CommandArguments& arguments, CommandOutput& output) {
    const InvoiceDraft invoice = invoiceOf(arguments);
    QList<qsizetype> lines;
    if (arguments.has(QStringLiteral("lines"))) {
        for (const QString& word :
             arguments.value(QStringLiteral("lines")).split(QLatin1Char(','))) {
            bool ok = false;
            // Each comma-separated word is trimmed, so "1, 3" works. "0", "-1", "abc" or an empty
            // word as in "1,,3" refuses the whole option, quoting all of it.
            const int line = word.trimmed().toInt(&ok);
            if (!ok || line < 1)
                throw UsageError(
                    QStringLiteral("--lines takes the lines' numbers as the invoice prints them, "
                                   "separated by commas (1,3), not \"%1\"")
                        .arg(arguments.value(QStringLiteral("lines"))));
            // Printed numbers start at 1 and the store's indices at 0, so "1,3" becomes 0 and 2.
            // Repeated numbers and numbers past the last line are passed on as they are.
            lines << line - 1;
        }
    } else {
        // Every line no earlier credit note took back.
        const QSet<QString> credited = InvoiceStore::Credited(invoice.key).lines;
        // Credited lines are recognised by their keys; the positions kept are indices into
        // invoice.lines, the same form --lines produces.
        for (qsizetype at = 0; at < invoice.lines.size(); ++at) {
            if (!credited.contains(invoice.lines[at].key))
                lines << at;
        }
    }
    // The note's number comes from the invoice number pattern in the program options.
    const InvoiceDraft note = InvoiceStore::Credit(
        invoice, lines, InvoiceNumber::PatternOf(options->InvoiceNumberPattern));
    output.line(QStringLiteral("Credit note %1 for invoice %2: %3, total %4; what they billed can "
                               "be billed again.")
                    .arg(note.number, invoice.number,
                         note.lines.size() == 1 ? QStringLiteral("1 line")
                                                : QStringLiteral("%1 lines").arg(note.lines.size()),
                         InvoiceText::Money(note.Totals().gross, note.currency)));
    if (!arguments.has(QStringLiteral("pdf")))
        return;
    // The note is already issued when the PDF is written, so a failing save still leaves the
    // credit note stored.
    const QString pdf = arguments.path(arguments.value(QStringLiteral("pdf")));
    InvoiceReport(note, PrinterPaperSize()).SavePdf(pdf);
    output.line(QStringLiteral("Saved as ") + QDir::toNativeSeparators(pdf));
}

void Cancel(const CommandArguments& arguments, CommandOutput& output) {
    const InvoiceDraft invoice = invoiceOf(arguments);
    // No status is checked here; whatever InvoiceStore::Cancel throws ends the command before the
    // message is printed.
    InvoiceStore::Cancel(invoice.key);
    output.line(QStringLiteral("Invoice %1 is cancelled; what it billed can be billed again.")
                    .arg(invoice.number));
}

} // namespace InvoiceRecordCommands
