/*
 * Runs "invoice ACTION [NUMBER]" by looking up the typed action in one static table. Each row
 * pairs an action name with whether it takes an invoice number, the option names it accepts and
 * the function that carries it out: NewInvoiceCommand::Run or one of InvoiceRecordCommands.
 * runInvoice checks the action, the presence of a number and every given option against that row
 * before calling the row's function. Spec registers the command with all actions' options merged
 * into one list, so the parser accepts any of them; runInvoice is what keeps each action to its
 * own.
 */
#include "cli/InvoiceCommand.h"

#include "cli/CommandArguments.h"
#include "cli/InvoiceRecordCommands.h"
#include "cli/NameMatch.h"
#include "cli/NewInvoiceCommand.h"
#include "cli/UsageError.h"

#include <functional>

namespace {

// Each help text begins with the actions that use the option, since invoiceOptions lists every
// action's options under the one command.
const OptionSpec JsonSpec{QStringLiteral("json"), QString(),
                          QStringLiteral("list: write a JSON array, amounts as numbers")};
const OptionSpec PdfOption{
    QStringLiteral("pdf"), QStringLiteral("FILE"),
    QStringLiteral("new, show, credit: save the invoice or credit note as a PDF file")};
const OptionSpec DateOption{QStringLiteral("date"), QStringLiteral("DAY"),
                            QStringLiteral("paid: the day it was paid; today when not given")};
const OptionSpec LinesOption{
    QStringLiteral("lines"), QStringLiteral("LINES"),
    QStringLiteral("credit: the lines taken back, as the invoice numbers them (1,3); every line "
                   "not yet credited when not given")};
const OptionSpec AmountOption{
    QStringLiteral("amount"), QStringLiteral("AMOUNT"),
    QStringLiteral("paid: the amount paid, for a part payment; all outstanding when not given")};

struct Action {
    QString name;
    bool number; // takes an invoice's number
    // Names of the options this action accepts, compared with the given names without their
    // dashes; an empty list, as for cancel, accepts none.
    QStringList options;
    std::function<void(const CommandArguments&, CommandOutput&)> run;
};

QStringList names(const QList<OptionSpec>& specs) {
    QStringList all;
    for (const OptionSpec& spec : specs)
        all << spec.name;
    return all;
}

// Built once on the first call and kept for the program's life. The order of the rows is the order
// Actions() returns and the error text lists. The usage text in Spec names the actions by hand, so
// adding a row here does not change it.
const QList<Action>& actions() {
    static const QList<Action> all = {
        {QStringLiteral("new"), false, names(NewInvoiceCommand::Options()), NewInvoiceCommand::Run},
        {QStringLiteral("list"), false, {JsonSpec.name}, InvoiceRecordCommands::List},
        {QStringLiteral("show"), true, {PdfOption.name}, InvoiceRecordCommands::Show},
        {QStringLiteral("paid"),
         true,
         {DateOption.name, AmountOption.name},
         InvoiceRecordCommands::Paid},
        {QStringLiteral("credit"),
         true,
         {LinesOption.name, PdfOption.name},
         InvoiceRecordCommands::Credit},
        {QStringLiteral("cancel"), true, {}, InvoiceRecordCommands::Cancel},
    };
    return all;
}

// Exact, case-sensitive comparison, so a misspelt or abbreviated action finds nothing.
const Action* findAction(const QString& name) {
    for (const Action& action : actions()) {
        if (action.name == name)
            return &action;
    }
    return nullptr;
}

// For "invoice shw" the error is NameMatch's text about the unknown name, followed by "; the
// actions are new, list, show, paid, credit, cancel".
const Action& actionOf(const QString& typed) {
    if (const Action* action = findAction(typed))
        return *action;
    throw UsageError(NameMatch::NothingNamed(QStringLiteral("invoice action"), typed,
                                             InvoiceCommand::Actions()) +
                     QStringLiteral("; the actions are ") +
                     InvoiceCommand::Actions().join(QStringLiteral(", ")));
}

void runInvoice(const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
    const Action& action = actionOf(arguments.argument(0));
    // arguments() counts the action itself, so an action with a number needs two. "invoice paid"
    // alone has one and is refused here; "invoice list 7" has two and is refused by the next
    // check.
    if (action.number && arguments.arguments().size() < 2)
        throw UsageError(QStringLiteral("invoice %1 needs the invoice's number").arg(action.name));
    if (!action.number && arguments.arguments().size() > 1)
        throw UsageError(QStringLiteral("invoice %1 takes no number").arg(action.name));
    // For example, "invoice list --pdf out.pdf" stops here with "invoice list has no option
    // --pdf", even though --pdf is one of the command's declared options.
    for (const QString& given : arguments.given()) {
        if (!action.options.contains(given))
            throw UsageError(
                QStringLiteral("invoice %1 has no option --%2").arg(action.name, given));
    }
    action.run(arguments, output);
}

QList<OptionSpec> invoiceOptions() {
    QList<OptionSpec> all;
    // option is a copy, so prefixing its help leaves NewInvoiceCommand's own list untouched. Any
    // option named pdf is skipped because PdfOption, appended once below, already names every
    // action that uses it.
    for (OptionSpec option : NewInvoiceCommand::Options()) {
        if (option.name == PdfOption.name)
            continue;
        option.help = QStringLiteral("new: ") + option.help;
        all << option;
    }
    return all << PdfOption << JsonSpec << DateOption << AmountOption << LinesOption;
}

} // namespace

namespace InvoiceCommand {

// Names in table order, as actionOf lists them when an action is unknown.
QStringList Actions() {
    QStringList all;
    for (const Action& action : actions())
        all << action.name;
    return all;
}

// False both for an unknown action and for an action that takes no number.
bool TakesNumber(const QString& action) {
    const Action* found = findAction(action);
    return found && found->number;
}

CommandSpec Spec() {
    return {QStringLiteral("invoice"),
            QStringLiteral("new|list|show|paid|credit|cancel [NUMBER]"),
            1,
            2,
            QStringLiteral("Make, list, show, mark as paid, credit or cancel invoices."),
            QStringLiteral(
                "invoice new --client NAME (--period PERIOD | --from DAY --to DAY) makes an "
                "invoice of every unbilled billable timesheet and expense of the client in "
                "those days and issues it as the New Invoice dialog does: the next number, "
                "its lines and totals stored as printed, its entries marked as billed. With "
                "--dry-run it shows the invoice and issues nothing. Nothing to bill ends with "
                "status 1, and so does an invoice without a sender (\"Your business\" in the "
                "options).\n\n"
                "invoice list tells every invoice: number, issue day, due day, status, total, "
                "client and currency, separated by tabs.\n"
                "invoice show NUMBER shows an invoice as it was issued; with --pdf it saves it "
                "again, the same as the first time.\n"
                "invoice paid NUMBER records a payment of an issued invoice: all that is "
                "outstanding, or --amount of it, on --date (today when not given).\n"
                "invoice credit NUMBER issues a credit note of an issued or paid invoice, "
                "which itself is never changed: the next number, the lines of --lines (every "
                "line not yet credited when not given) negated, and what those lines billed can "
                "be billed again.\n"
                "invoice cancel NUMBER cancels an issued invoice not yet sent: it keeps its "
                "number, and what it billed can be billed again."),
            invoiceOptions(),
            CommandPlace::Database,
            runInvoice};
}

} // namespace InvoiceCommand
