/*
 * Carries out the report command. The options fill a CustomTimesheetChoice as the report dialog
 * would, and the paper and the format are picked. The report's layout file is found, and the built
 * pages go either to --out or, through a temporary file, to standard output. choiceOf runs first,
 * so its UsageErrors come before any export list, file lookup or rows. The format is chosen by its
 * index in the export list, whose order the format names follow.
 */
#include "cli/ReportCommand.h"

#include "cli/CommandArguments.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/FormatChoice.h"
#include "cli/NamedChoice.h"
#include "cli/OptionValues.h"
#include "cli/PeriodOptions.h"
#include "cli/UsageError.h"
#include "platform/Clock.h"
#include "reports/CustomTimesheetChoice.h"
#include "reports/CustomTimesheetReport.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportExport.h"
#include "reports/ReportFiles.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The order is that of CustomTimesheetChoice::Grouping, which is made from the index; the first,
// project, is the default.
const QStringList ReportGroupings = {QStringLiteral("project"), QStringLiteral("category"),
                                     QStringLiteral("date"), QStringLiteral("tag")};
// a4 comes first: paperOf takes the first as A4 and the other as Letter.
const QStringList Papers = {QStringLiteral("a4"), QStringLiteral("letter")};

// Each export's title and extension, in the exports' order, so an index into the names is an index
// into the exports.
QStringList formatNames(const std::vector<std::unique_ptr<ReportExport>>& all) {
    QList<std::pair<QString, QString>> pairs;
    for (const auto& format : all)
        pairs.append({format->title(), format->extension()});
    return FormatChoice::Names(pairs);
}

CustomTimesheetChoice choiceOf(const CommandArguments& arguments) {
    CustomTimesheetChoice choice;
    // One today for the period and for the dialog's checks, so both read the same day.
    const QDate today = Clock::now().date();
    // Without any period option the choice keeps its own from and to.
    if (const std::optional<PeriodOptions::Days> days = PeriodOptions::Read(arguments, today)) {
        choice.from = days->from;
        choice.to = days->to;
    }
    choice.nonBillable = arguments.flag(QStringLiteral("non-billable"));
    choice.leaveOutBilled = arguments.flag(QStringLiteral("unbilled"));
    const QString grouping =
        OptionValues::Choice(arguments, QStringLiteral("group")).value_or(ReportGroupings.first());
    // Choice gives back a listed name or none, and none falls back to project, so indexOf never
    // gives -1 here.
    choice.grouping = CustomTimesheetChoice::Grouping(ReportGroupings.indexOf(grouping));
    // The dialog's checks, in its words.
    for (const QString& problem : {choice.StartDateProblem(today), choice.EndDateProblem(today)}) {
        if (!problem.isEmpty())
            throw UsageError(problem);
    }
    // Names as the database writes them: the report asks for them exactly.
    choice.client =
        NamedChoice::Written(QStringLiteral("client"), arguments.value(QStringLiteral("client")),
                             NamedChoice::ClientNames());
    // A client without % names one client, so the project is looked up among its projects; a
    // pattern looks among all.
    const bool oneClient = !choice.client.contains(QLatin1Char('%'));
    choice.project =
        NamedChoice::Written(QStringLiteral("project"), arguments.value(QStringLiteral("project")),
                             NamedChoice::ProjectNames(oneClient ? choice.client : QString()));
    return choice;
}

PageSetup::Paper paperOf(const CommandArguments& arguments) {
    const std::optional<QString> paper = OptionValues::Choice(arguments, QStringLiteral("paper"));
    // Without --paper the default printer's paper.
    if (!paper)
        return PrinterPaperSize();
    // Choice compares without letter case but returns the listed name, so an exact comparison with
    // a4 is enough.
    return *paper == Papers.first() ? PageSetup::Paper::A4 : PageSetup::Paper::Letter;
}

// The format's file, read back for standard output.
QByteArray writtenBytes(ReportExport& format, const BuiltReport& pages) {
    // The folder, and the file in it, go when the function returns, after the bytes are read.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.") + format.extension());
    // A folder that could not be made fails the same way as a failed write, with the format's
    // message.
    if (!folder.isValid() || !format.write(pages, file))
        throw CommandFailure(format.errorString());
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        throw CommandFailure(written.errorString());
    return written.readAll();
}

void runReport(const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
    const CustomTimesheetChoice choice = choiceOf(arguments);
    const PageSetup::Paper paper = paperOf(arguments);
    // The exports live for the whole run; format below refers into this list.
    const std::vector<std::unique_ptr<ReportExport>> all = allReportExports();
    // names is in the order of all, so the index Chosen gives picks the export from all, txt when
    // nothing else is asked.
    const QStringList names = formatNames(all);
    // The terminal gets the report's text with its layout.
    ReportExport& format =
        *all.at(size_t(FormatChoice::Chosen(arguments, names, QStringLiteral("txt"))));
    QString fileName = choice.ReportName();
    // The warning says which file is missing.
    if (!FindReportFile(fileName, paper))
        throw CommandFailure(QString());
    // The rows are prepared only once every check and the file lookup have passed.
    choice.PrepareRows();
    CustomTimesheetReport report(fileName, choice.CriteriaText());
    // With --out the format writes its file straight to that path; nothing goes to standard
    // output.
    if (!arguments.has(QStringLiteral("out"))) {
        output.write(writtenBytes(format, report.report().pages()));
        return;
    }
    if (!format.write(report.report().pages(),
                      arguments.path(arguments.value(QStringLiteral("out")))))
        throw CommandFailure(format.errorString());
}

// Help lists the options in this order; the --format choices come from a second export list, alike
// in order.
QList<OptionSpec> reportOptions() {
    return QList<OptionSpec>{
               {QStringLiteral("client"), QStringLiteral("NAME"),
                QStringLiteral("the client's timesheets only; a name holding % is a pattern")},
               {QStringLiteral("project"), QStringLiteral("NAME"),
                QStringLiteral("the project's timesheets only; Web% is every project whose name "
                               "starts with Web")},
           } +
           PeriodOptions::Specs() +
           QList<OptionSpec>{
               {QStringLiteral("group"), QStringLiteral("BY"),
                QStringLiteral("how the rows are grouped, by project when not given"),
                ReportGroupings},
               {QStringLiteral("non-billable"), QString(),
                QStringLiteral("include the non-billable entries")},
               {QStringLiteral("unbilled"), QString(),
                QStringLiteral("leave out the entries an invoice bills")},
               {QStringLiteral("paper"), QStringLiteral("PAPER"),
                QStringLiteral("the paper, by default the default printer's"), Papers},
               {QStringLiteral("format"), QStringLiteral("FORMAT"),
                QStringLiteral("the format, by default the extension of --out, else txt"),
                formatNames(allReportExports())},
               {QStringLiteral("out"), QStringLiteral("FILE"),
                QStringLiteral(
                    "the file to write; by default the text of the report goes to standard "
                    "output")},
           };
}

} // namespace

namespace ReportCommand {

// No words besides the options; the command runs on the database, not on the timer page.
CommandSpec Spec() {
    return {
        QStringLiteral("report"),
        QString(),
        0,
        0,
        QStringLiteral("Write the custom timesheet report to a PDF or another file."),
        QStringLiteral("Makes the custom timesheet report of the window's Custom Timesheet Report "
                       "dialog for the same choices, with the same checks, and writes it as the "
                       "preview's Save does: the same PDF, or one of the report's other formats. "
                       "Without --out the report's text goes to standard output."),
        reportOptions(),
        CommandPlace::Database,
        runReport};
}

} // namespace ReportCommand
