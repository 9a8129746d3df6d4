/*
 * Carries out the add command. runAdd checks for a category, timesOf turns the options into a
 * start, a length worked and a pause, and the project and category are matched by name. The end is
 * worked out and checked, the rate comes from the project and decides billing unless a flag
 * overrides it, and the row is saved. Bad input throws UsageError and a failed save throws
 * CommandFailure, so nothing is saved or announced unless every check passes; Spec gives the
 * command's name, help and options.
 */
#include "cli/AddCommand.h"

#include "base/TimesheetFigures.h"
#include "cli/CommandArguments.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/NamedChoice.h"
#include "cli/OptionValues.h"
#include "cli/TagWords.h"
#include "cli/UsageError.h"
#include "data/TdmData.h"
#include "data/TimesheetRows.h"
#include "dataset/DatabaseError.h"
#include "platform/DurationText.h"
#include "platform/FormatDateTime.h"

namespace {

// duration is the time worked, the pause already taken out.
struct Times {
    QDateTime start;
    Duration duration;
    Duration pause;
};

// The start and the length worked, from --duration or from --end less the pause.
Times timesOf(const CommandArguments& arguments) {
    const std::optional<QDateTime> start = OptionValues::Moment(arguments, QStringLiteral("start"));
    if (!start)
        throw UsageError(TimesheetFigures::StartMissing());
    const std::optional<Duration> duration =
        OptionValues::Length(arguments, QStringLiteral("duration"));
    const std::optional<QDateTime> end = OptionValues::Moment(arguments, QStringLiteral("end"));
    // No --pause means a pause of zero.
    const Duration pause =
        OptionValues::Length(arguments, QStringLiteral("pause")).value_or(Duration());
    // Both lengths are refused before either is used.
    if (duration && end)
        throw UsageError(QStringLiteral("--duration and --end both give the length; give one"));
    Times times{*start, duration.value_or(Duration()), pause};
    if (end) {
        if (*end <= *start)
            throw UsageError(QStringLiteral("--end must come after --start"));
        // 09:00 to 17:00 with a pause of 0:30 gives 7:30 worked.
        times.duration = Duration::fromMSecs(start->msecsTo(*end)) - pause;
        if (times.duration <= Duration())
            throw UsageError(QStringLiteral("the pause is as long as the time from --start to "
                                            "--end or longer"));
    }
    // Catches a missing length, since neither --duration nor --end leaves zero, and a --duration
    // of zero or less.
    if (times.duration <= Duration())
        throw UsageError(TimesheetFigures::DurationMissing());
    // Refused here, before any name is looked up in the database.
    if (arguments.flag(QStringLiteral("billable")) &&
        arguments.flag(QStringLiteral("non-billable")))
        throw UsageError(QStringLiteral("--billable and --non-billable contradict each other"));
    return times;
}

void runAdd(const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
    // Checked before the times, so a missing category is the first thing reported.
    if (!arguments.has(QStringLiteral("category")))
        throw UsageError(TimesheetFigures::CategoryMissing());
    const Times times = timesOf(arguments);
    // The dialog's picker offers every project of every client.
    const ProjectRow project =
        NamedChoice::Project(NamedChoice::AllProjects(), arguments.argument(0),
                             arguments.value(QStringLiteral("client")));
    const NamedChoice::Category category =
        NamedChoice::TaskCategory(arguments.value(QStringLiteral("category")));
    const TDateTime start = DateTime::fromQDateTime(times.start);
    // The end follows from start, duration and pause, and must fit before anything is saved.
    const TDateTime end = TimesheetFigures::End(start, times.duration, times.pause);
    if (!TimesheetFigures::EndFits(end))
        throw UsageError(TimesheetFigures::EndPastLastDay());
    const double rate = TimesheetRows::ProjectRate(project.projectKey);
    // As the picker ticks it: a project with a rate is billed.
    const bool billable = arguments.flag(QStringLiteral("billable")) ||
                          (rate > 0 && !arguments.flag(QStringLiteral("non-billable")));

    NewTimesheet row{project.clientKey,
                     project.projectKey,
                     category.key,
                     start,
                     times.duration,
                     times.pause,
                     rate,
                     billable,
                     arguments.value(QStringLiteral("notes")),
                     TagWords::Of(arguments)};
    try {
        // A database error becomes a CommandFailure carrying its message under a heading line.
        TimesheetRows::Add(row);
    } catch (const EDatabaseError& e) {
        throw CommandFailure(QStringLiteral("The record was not saved.\n") + e.message());
    }
    // In the running program the lists, the targets and the budgets follow it.
    dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
    output.line(QStringLiteral("Added %1 of %2 (%3), %4, from %5.")
                    .arg(FormatDuration(times.duration), project.projectName, project.clientName,
                         category.name, FormatDateTime(QString(), start)));
}

} // namespace

namespace AddCommand {

CommandSpec Spec() {
    return {
        QStringLiteral("add"),
        QStringLiteral("PROJECT"),
        1,
        1,
        QStringLiteral("Add a timesheet by hand."),
        QStringLiteral(
            "Adds a timesheet of the project as the timesheet dialog does, with its checks: "
            "the category, the start and the length worked are needed. The project is "
            "matched by its name, exactly, else in any letter case; --client tells apart "
            "projects of the same name. The rate is the project's; a project with a rate is "
            "billable unless --non-billable says otherwise.\n\n"
            "Example: quorvane add Website --category Design --start \"2024-05-02 09:00\" "
            "--duration 1:30 --notes \"Home page\" +design\n\n"
            "Tags follow the project as +NAME words, or come as --tag NAME."),
        {{QStringLiteral("client"), QStringLiteral("NAME"),
          QStringLiteral("the project's client, for projects of the same name")},
         {QStringLiteral("category"), QStringLiteral("NAME"), QStringLiteral("the task category")},
         {QStringLiteral("start"), QStringLiteral("MOMENT"),
          QStringLiteral("when the work began: YYYY-MM-DD HH:MM, or HH:MM for today")},
         {QStringLiteral("duration"), QStringLiteral("LENGTH"),
          QStringLiteral("the time worked: H:MM, H:MM:SS or PT1H30M")},
         {QStringLiteral("end"), QStringLiteral("MOMENT"),
          QStringLiteral("when the work ended, instead of --duration")},
         {QStringLiteral("pause"), QStringLiteral("LENGTH"),
          QStringLiteral("time not worked between start and end")},
         {QStringLiteral("notes"), QStringLiteral("TEXT"), QStringLiteral("the notes")},
         {QStringLiteral("billable"), QString(), QStringLiteral("bill it, whatever the rate")},
         {QStringLiteral("non-billable"), QString(), QStringLiteral("do not bill it")},
         TagWords::Option()},
        CommandPlace::Database,
        runAdd,
        true};
}

} // namespace AddCommand
