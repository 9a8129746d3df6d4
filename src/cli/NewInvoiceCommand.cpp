/*
 * Runs "invoice new". requestOf first checks the options and builds an InvoiceRequest from them.
 * Run then checks the sender details, collects the client's unbilled entries and builds a draft.
 * It either prints the draft (--dry-run) or issues it through InvoiceStore and reports the number
 * and total. A PDF is saved afterwards when asked for. Defaults for tax and terms come from the
 * program options, as the dialog uses them.
 */
#include "cli/NewInvoiceCommand.h"

#include "base/TProgramOptions.h"
#include "cli/CommandArguments.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/InvoiceText.h"
#include "cli/IsoText.h"
#include "cli/NameMatch.h"
#include "cli/OptionValues.h"
#include "cli/PeriodOptions.h"
#include "cli/UsageError.h"
#include "invoices/EInvoiceRowsChanged.h"
#include "invoices/InvoiceMoney.h"
#include "invoices/InvoiceNumber.h"
#include "invoices/InvoiceRequest.h"
#include "invoices/InvoiceSender.h"
#include "invoices/InvoiceStore.h"
#include "platform/Clock.h"
#include "reports/InvoiceReport.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportError.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace {

// In the order of InvoiceLines::Grouping and InvoiceRounding::Step.
const QStringList InvoiceGroupings = {QStringLiteral("project"), QStringLiteral("category"),
                                      QStringLiteral("entry")};
// The position in each list is cast to the enum, so reordering a list changes what each choice
// means.
const QStringList Roundings = {QStringLiteral("none"), QStringLiteral("6"), QStringLiteral("15"),
                               QStringLiteral("30")};

InvoiceStore::ClientChoice clientNamed(const QString& typed) {
    const QList<InvoiceStore::ClientChoice> clients = InvoiceStore::Clients();
    QStringList names;
    for (const InvoiceStore::ClientChoice& client : clients)
        names << client.name;
    const QList<int> found = NameMatch::Find(typed, names);
    if (found.isEmpty())
        throw CommandFailure(NameMatch::NothingNamed(QStringLiteral("client"), typed, names));
    // Two or more matches come either from clients written identically or from names that differ
    // only in case; neither can be chosen by name.
    if (found.size() > 1)
        throw CommandFailure(
            QStringLiteral("%1 clients are named \"%2\" in some letter case; type the name as "
                           "it is written")
                .arg(found.size())
                .arg(typed));
    return clients[found.first()];
}

// The number typed, within its bounds.
double numberOf(const CommandArguments& arguments, const QString& option, double lowest,
                double highest, double otherwise) {
    if (!arguments.has(option))
        return otherwise;
    bool ok = false;
    // The C locale always reads "." as the decimal point, whatever the user's locale; "12,5" fails
    // to parse.
    const double value = QLocale::c().toDouble(arguments.value(option), &ok);
    // "nan" and "inf" read as numbers, and compare as inside any bounds.
    if (!ok || !std::isfinite(value) || value < lowest || value > highest)
        throw UsageError(QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"")
                             .arg(option)
                             .arg(lowest)
                             .arg(highest)
                             .arg(arguments.value(option)));
    return value;
}

InvoiceRequest requestOf(const CommandArguments& arguments) {
    // Checks that need no database come before clientNamed, which reads the client list.
    if (!arguments.has(QStringLiteral("client")))
        throw UsageError(QStringLiteral("invoice new needs --client"));
    const std::optional<PeriodOptions::Days> days =
        PeriodOptions::Read(arguments, Clock::now().date());
    if (!days)
        throw UsageError(QStringLiteral("invoice new needs --period, or --from and --to"));
    if (days->to < days->from)
        throw UsageError(QStringLiteral("--to is before --from"));
    const InvoiceStore::ClientChoice client =
        clientNamed(arguments.value(QStringLiteral("client")));
    InvoiceRequest request;
    request.clientKey = client.key;
    request.clientName = client.name;
    request.currency = InvoiceStore::CurrencyOf(client.key);
    request.from = days->from;
    request.to = days->to;
    request.grouping = InvoiceLines::Grouping(
        InvoiceGroupings.indexOf(OptionValues::Choice(arguments, QStringLiteral("group"))
                                     .value_or(InvoiceGroupings.first())));
    request.rounding = InvoiceRounding::Step(Roundings.indexOf(
        OptionValues::Choice(arguments, QStringLiteral("rounding")).value_or(Roundings.first())));
    // The dialog's bounds and its starting values.
    request.taxRate = numberOf(arguments, QStringLiteral("tax"), 0, 100, options->InvoiceTaxRate);
    if (const std::optional<QString> problem = InvoiceMoney::TaxRateProblem(request.taxRate))
        throw CommandFailure(*problem + QStringLiteral(" Give one with --tax."));
    const double terms =
        numberOf(arguments, QStringLiteral("terms"), 0, 365, options->InvoiceTermsDays);
    // A fractional value such as 30.5 is refused rather than truncated.
    if (terms != int(terms))
        throw UsageError(QStringLiteral("--terms takes whole days"));
    request.termsDays = int(terms);
    request.notes = arguments.value(QStringLiteral("notes"));
    request.reverseCharge = arguments.flag(QStringLiteral("reverse-charge"));
    request.timeRecord = arguments.flag(QStringLiteral("time-record"));
    // Comes after the tax checks, so a missing default tax rate is reported first.
    if (request.reverseCharge && request.taxRate != 0)
        throw UsageError(QStringLiteral("--reverse-charge needs a tax rate of 0 (--tax 0)"));
    return request;
}

} // namespace

namespace NewInvoiceCommand {

QList<OptionSpec> Options() {
    return QList<OptionSpec>{{QStringLiteral("client"), QStringLiteral("NAME"),
                              QStringLiteral("the client to bill")}} +
           PeriodOptions::Specs() +
           QList<OptionSpec>{
               {QStringLiteral("group"), QStringLiteral("BY"),
                QStringLiteral("a line per project, task category or entry; by project when not "
                               "given"),
                InvoiceGroupings},
               {QStringLiteral("rounding"), QStringLiteral("MINUTES"),
                QStringLiteral("each entry's time rounded up on this invoice only; not rounded "
                               "when not given"),
                Roundings},
               {QStringLiteral("tax"), QStringLiteral("RATE"),
                QStringLiteral("the tax rate in percent; by default the New Invoice dialog's")},
               {QStringLiteral("terms"), QStringLiteral("DAYS"),
                QStringLiteral("the days to pay in; by default the New Invoice dialog's")},
               {QStringLiteral("notes"), QStringLiteral("TEXT"),
                QStringLiteral("notes printed under the totals")},
               {QStringLiteral("reverse-charge"), QString(),
                QStringLiteral("say that the client accounts for the tax; with --tax 0 only")},
               {QStringLiteral("time-record"), QString(),
                QStringLiteral("list every entry billed after the lines, with its day, time "
                               "and amount")},
               {QStringLiteral("pdf"), QStringLiteral("FILE"),
                QStringLiteral("save the invoice as a PDF file")},
               {QStringLiteral("dry-run"), QString(),
                QStringLiteral("show the invoice it would make and issue nothing")},
           };
}

void Run(const CommandArguments& arguments, CommandOutput& output) {
    const InvoiceRequest request = requestOf(arguments);
    const bool dryRun = arguments.flag(QStringLiteral("dry-run"));
    // As the dialog asks: a client's accounts department pays no invoice that
    // does not say who is to be paid.
    if (!dryRun && InvoiceSender::FromOptions(*options).IsEmpty())
        throw CommandFailure(
            QStringLiteral("who sends the invoice? Fill in your business name, address, tax "
                           "number and bank details in the program's Options, tab \"Your "
                           "business\", then issue it; --dry-run shows it without them"));
    const QList<BillableEntry> entries =
        InvoiceStore::Unbilled(request.clientKey, request.from, request.to);
    if (entries.isEmpty())
        throw CommandFailure(
            QStringLiteral("nothing to bill: %1 has no unbilled billable time "
                           "or expenses from %2 to %3")
                .arg(request.clientName, IsoText::Day(request.from), IsoText::Day(request.to)));
    InvoiceDraft draft = request.Draft(entries);
    draft.billTo = InvoiceStore::BillTo(draft.clientKey);
    const QString pdf = arguments.has(QStringLiteral("pdf"))
                            ? arguments.path(arguments.value(QStringLiteral("pdf")))
                            : QString();
    if (dryRun) {
        output.line(InvoiceText::Of(draft));
        if (!pdf.isEmpty())
            InvoiceReport(draft, PrinterPaperSize()).SavePdf(pdf);
        return;
    }
    InvoiceDraft issued;
    try {
        issued =
            InvoiceStore::Issue(draft, InvoiceNumber::PatternOf(options->InvoiceNumberPattern));
    } catch (const EInvoiceRowsChanged& changed) {
        throw CommandFailure(
            changed.message() +
            QStringLiteral("\nRun the command again to bill them as they are now."));
    }
    // The count comes from the draft's billed entries: for example, 1 gives "1 entry" and 3 gives
    // "3 entries".
    const qsizetype billed = draft.billed.size();
    output.line(
        QStringLiteral("Invoice %1 to %2: %3, total %4")
            .arg(issued.number, issued.clientName,
                 billed == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(billed),
                 InvoiceText::Money(issued.Totals().gross, issued.currency)));
    if (pdf.isEmpty())
        return;
    try {
        InvoiceReport(issued, PrinterPaperSize()).SavePdf(pdf);
    } catch (const ReportError& error) {
        // By now the invoice is issued and numbered, so the failure tells how to save its PDF
        // again without issuing it twice.
        throw CommandFailure(error.message() +
                             QStringLiteral("\nThe invoice was issued; save it again with "
                                            "\"quorvane invoice show %1 --pdf FILE\".")
                                 .arg(issued.number));
    }
    output.line(QStringLiteral("Saved as ") + QDir::toNativeSeparators(pdf));
}

} // namespace NewInvoiceCommand
