/*
 * Carries out the timer commands: start, stop, pause, resume and status. All but status need the
 * running program's timer page, driven through TimerPageDriver, and fail with a CommandFailure
 * without one. Status also works with no program running, and then lists the runs a crash left in
 * the recovery file. Time is counted through RunStatus, on the page's clock for a live run and at
 * the last known moment for a left run. timerSpec gives every command at most one word and the
 * Timer place, which status changes.
 */
#include "cli/TimerCommands.h"

#include "base/TProgramOptions.h"
#include "cli/CommandArguments.h"
#include "cli/CommandContext.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/IsoText.h"
#include "cli/NamedChoice.h"
#include "cli/RunStatus.h"
#include "cli/TagWords.h"
#include "cli/TimerPageDriver.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "platform/Clock.h"
#include "platform/DurationText.h"
#include "platform/FormatDateTime.h"
#include "timer/ProjectLoader.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TProjectTimerFrame.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString StatusJsonOption = QStringLiteral("json");
const QString NotesOption = QStringLiteral("notes");

// The category's name as the page's choice lists it; without a page, as the
// database has it, when it can be read. Stopping, pausing and the status never
// wait for the database: a name it cannot give stays out.
QString categoryName(const QString& key, const CommandContext& context) {
    // With a page, the name is the one its own choice list shows.
    if (context.timerPage)
        return TimerPageDriver(*context.timerPage).CategoryName(key);
    // No database open: no name, rather than a failure.
    if (!dmData)
        return QString();
    // A database error leaves the name out instead of failing the command.
    try {
        for (const NamedChoice::Category& category : NamedChoice::TaskCategories()) {
            if (category.key == key)
                return category.name;
        }
    } catch (const EDatabaseError&) {
    }
    return QString();
}

// The page's run counted on its own clock: the computer's clock set back
// during the run would count it as nothing.
RunStatus statusOf(const TimerRun& run, const TimerPageDriver& page,
                   const CommandContext& context) {
    return RunStatus(run, categoryName(run.categoryKey, context), page.Now());
}

// A run left behind stands still at its last known moment.
RunStatus leftStatusOf(const TimerRun& run, const CommandContext& context) {
    // A left run's worked time stops at its last known moment, however long ago the crash was.
    return RunStatus(run, categoryName(run.categoryKey, context), run.lastKnown());
}

QString timeOf(TDateTime moment) {
    return FormatDateTime(QStringLiteral("t"), moment);
}

TimerPageDriver pageOf(const CommandContext& context) {
    // The entry sends these commands to a running program, which has the page.
    if (!context.timerPage)
        throw CommandFailure(QStringLiteral("the timer runs in the program, and none is running"));
    return TimerPageDriver(*context.timerPage);
}

// Throws when the page has no run; stopRun also calls it only for that check.
TimerRun runningRun(const TimerPageDriver& page) {
    const std::optional<TimerRun> run = page.Run();
    if (!run)
        throw CommandFailure(QStringLiteral("no timer is running"));
    return *run;
}

void startRun(const CommandArguments& arguments, CommandOutput& output,
              const CommandContext& context) {
    TimerPageDriver page = pageOf(context);
    // Refused while a run exists, naming its project and start.
    if (const std::optional<TimerRun> run = page.Run())
        throw CommandFailure(
            QStringLiteral("the timer runs already, for %1 since %2; stop it first")
                .arg(statusOf(*run, page, context).Project(), timeOf(run->startMoment)));
    // The project must be one ProjectLoader loads under the LoadProjects setting; NamedChoice
    // matches the word and, when given, the client.
    const ProjectRow project =
        NamedChoice::Project(ProjectLoader::load(options->LoadProjects), arguments.argument(0),
                             arguments.value(QStringLiteral("client")));
    const QString category =
        arguments.has(QStringLiteral("category"))
            ? NamedChoice::TaskCategory(arguments.value(QStringLiteral("category"))).key
            : QString();
    // Tags typed on the page for the next run stay unless others are given.
    if (const QStringList tags = TagWords::Of(arguments); !tags.isEmpty())
        page.SetTags(tags);
    // The failure carries no text of its own.
    if (!page.Start(project, category))
        throw CommandFailure(QString());
    // Notes go in after the start, onto the run that is now going.
    if (arguments.has(NotesOption))
        page.SetNotes(arguments.value(NotesOption));
    // Read back from the page so the message tells the run as it began, its start moment included.
    const TimerRun run = runningRun(page);
    output.line(QStringLiteral("Started %1, %2, at %3.")
                    .arg(statusOf(run, page, context).Project(),
                         categoryName(run.categoryKey, context), timeOf(run.startMoment)));
}

void stopRun(const CommandArguments& arguments, CommandOutput& output,
             const CommandContext& context) {
    TimerPageDriver page = pageOf(context);
    // Only the check: with no run the command fails before any notes are added.
    runningRun(page);
    // Added before the status is taken and before the stop, so the saved row has them.
    if (arguments.has(NotesOption))
        page.AddNotes(arguments.value(NotesOption));
    // What the row gets: the run as it stands at the stop.
    const RunStatus stopped = statusOf(runningRun(page), page, context);
    // A refused stop leaves the run going and fails the command.
    if (!page.Stop())
        throw CommandFailure(QStringLiteral("the timer runs on"));
    output.line(QStringLiteral("Stopped %1: %2 worked, %3 paused.")
                    .arg(stopped.Project(), FormatDuration(stopped.Worked()),
                         FormatDuration(stopped.Paused())));
}

void pauseRun(const CommandArguments&, CommandOutput& output, const CommandContext& context) {
    TimerPageDriver page = pageOf(context);
    const TimerRun run = runningRun(page);
    // Refused rather than toggled: TogglePause on a paused run would resume it.
    if (run.paused)
        throw CommandFailure(QStringLiteral("the timer is paused already"));
    page.TogglePause();
    // The project is told from the run read before the toggle.
    output.line(QStringLiteral("Paused %1.").arg(statusOf(run, page, context).Project()));
}

void resumeRun(const CommandArguments&, CommandOutput& output, const CommandContext& context) {
    TimerPageDriver page = pageOf(context);
    const TimerRun run = runningRun(page);
    // Refused rather than toggled: TogglePause on a running run would pause it.
    if (!run.paused)
        throw CommandFailure(QStringLiteral("the timer is not paused"));
    page.TogglePause();
    output.line(QStringLiteral("Resumed %1.").arg(statusOf(run, page, context).Project()));
}

// Runs a crash left in the recovery file; the next start of the program takes them up.
QList<RunRecoveryEntry> leftRuns(const CommandContext& context) {
    // With a page the program runs; left runs are listed only when none does.
    if (context.timerPage)
        return {};
    return RunRecoveryFile().read().entries;
}

void tellStatus(const CommandArguments& arguments, CommandOutput& output,
                const CommandContext& context) {
    // Status runs with or without a program, so the page may be missing.
    const std::optional<TimerPageDriver> page =
        context.timerPage ? std::optional(TimerPageDriver(*context.timerPage)) : std::nullopt;
    const std::optional<TimerRun> run = page ? page->Run() : std::nullopt;
    const QList<RunRecoveryEntry> left = leftRuns(context);
    if (arguments.flag(StatusJsonOption)) {
        // Without a run the object holds running false and, when there are any, the left runs.
        QJsonObject json = run ? statusOf(*run, *page, context).Json() : QJsonObject();
        json.insert(QStringLiteral("running"), bool(run));
        if (!left.isEmpty()) {
            QJsonArray runs;
            for (const RunRecoveryEntry& entry : left) {
                QJsonObject leftRun = leftStatusOf(entry.run, context).Json();
                // The moment the crash left the run at, which Json does not give.
                leftRun.insert(QStringLiteral("lastKnown"),
                               IsoText::Moment(DateTime::toQDateTime(entry.run.currentMoment)));
                runs.append(leftRun);
            }
            json.insert(QStringLiteral("left"), runs);
        }
        output.write(QJsonDocument(json).toJson(QJsonDocument::Indented));
        return;
    }
    // A page's run is told in full; left runs come only after the line saying none runs, and with
    // a page there are none.
    if (run) {
        for (const QString& line : statusOf(*run, *page, context).Lines())
            output.line(line);
        return;
    }
    output.line(QStringLiteral("No timer is running."));
    for (const RunRecoveryEntry& entry : left)
        output.line(QStringLiteral("Left when Quorvane ended unexpectedly: %1, started %2, last "
                                   "known running at %3.")
                        .arg(leftStatusOf(entry.run, context).Project(),
                             FormatDateTime(QString(), entry.run.startMoment),
                             FormatDateTime(QString(), entry.run.currentMoment)));
}

OptionSpec jsonObjectOption() {
    return {StatusJsonOption, QString(), QStringLiteral("write a JSON object")};
}

CommandSpec timerSpec(const char* name, const QString& arguments, const QString& summary,
                      const QString& details, const QList<OptionSpec>& options, CommandRun run) {
    // A named argument means exactly one word, none means no words: minimum and maximum alike.
    const int count = arguments.isEmpty() ? 0 : 1;
    return {QLatin1String(name), arguments,     count, count, summary, details, options,
            CommandPlace::Timer, std::move(run)};
}

} // namespace

namespace TimerCommands {

CommandSpec StartSpec() {
    CommandSpec spec = timerSpec(
        "start", QStringLiteral("PROJECT"), QStringLiteral("Start the task timer on a project."),
        QStringLiteral("Starts the timer page's run of the project, as its Start button does. The "
                       "project is one the timer offers (see \"quorvane projects\"), matched by "
                       "its name exactly, else in any letter case. When Quorvane is not running "
                       "it starts in the notification area and keeps the run there, safe against "
                       "a crash as in the window; it ends by itself once its run is stopped, "
                       "unless its window was opened. Tags of the run follow the project as "
                       "+NAME words, or come as --tag NAME: quorvane start Website +design "
                       "+urgent."),
        {{QStringLiteral("client"), QStringLiteral("NAME"),
          QStringLiteral("the project's client, for projects of the same name")},
         {QStringLiteral("category"), QStringLiteral("NAME"),
          QStringLiteral("the task category; by default the one chosen on the timer page")},
         {NotesOption, QStringLiteral("TEXT"), QStringLiteral("the run's notes")},
         TagWords::Option()},
        startRun);
    // Lets start take the +NAME words after the project as tags.
    spec.tagWords = true;
    return spec;
}

CommandSpec StopSpec() {
    // Stop takes no word; the page's Stop decides whether a run without notes may end.
    return timerSpec(
        "stop", QString(), QStringLiteral("Stop the timer and save its timesheet."),
        QStringLiteral("Stops the run as the Stop button does; a pause ends first. The timesheet "
                       "shows in the window's lists. When the options ask for notes and the run "
                       "has none, the stop is refused unless --yes is given."),
        {{NotesOption, QStringLiteral("TEXT"),
          QStringLiteral("a line added to the run's notes before it stops")},
         {QStringLiteral("yes"), QString(), QStringLiteral("stop also without notes")}},
        stopRun);
}

CommandSpec PauseSpec() {
    // Pause takes no word and no option; it fails when the run is paused already.
    return timerSpec("pause", QString(), QStringLiteral("Pause the running timer."),
                     QStringLiteral("The time until resume is counted as a pause, in whole "
                                    "minutes, as the page's Pause does."),
                     {}, pauseRun);
}

CommandSpec ResumeSpec() {
    return timerSpec("resume", QString(), QStringLiteral("Resume the paused timer."), QString(), {},
                     resumeRun);
}

CommandSpec StatusSpec() {
    CommandSpec spec = timerSpec(
        "status", QString(), QStringLiteral("Tell what the timer is timing."),
        QStringLiteral(
            "The project and client, the category, the start, the time worked and "
            "the time paused so far. With --json an object with running (true or "
            "false), project, client, category, start, elapsed, paused, pausedSince, "
            "billable, notes and tags, moments and lengths in ISO 8601. Runs that a crash "
            "left while no program runs are listed as left."),
        {jsonObjectOption()}, tellStatus);
    // Status never starts the program: without one it reads what is left on disk.
    spec.place = CommandPlace::TimerFile;
    return spec;
}

} // namespace TimerCommands
