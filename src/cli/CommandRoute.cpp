/*
 * Decides for each command line whether it is answered at once, sent to a running program through
 * ProgramClient, carried out here on the database, or handed to a program this starts in the tray.
 * Run answers help, unknown commands and bad lines before any QApplication exists. Otherwise it
 * loops every 100 ms: send, and if nobody answers, check TSingleInstance and either run locally or
 * start the tray program. The loop ends on an answer, a local run or the deadline.
 */
#include "cli/CommandRoute.h"

#include "app/TSingleInstance.h"
#include "base/ProgramDatabase.h"
#include "cli/ChannelMessage.h"
#include "cli/CommandArguments.h"
#include "cli/CommandRunner.h"
#include "cli/Commands.h"
#include "cli/LocalProgram.h"
#include "cli/ProgramClient.h"
#include "cli/TrayStart.h"
#include "cli/UsageError.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>
#include <QThread>

#include <optional>

namespace {

// Each send waits this long to connect before it counts as no answer.
constexpr int ConnectMs = 250;
constexpr int RetryMs = 100;
// A program on its way up, or another command holding the database.
constexpr int BusyWaitMs = 30000;
// A first start may bring an old database up to date.
constexpr int TrayStartMs = 60000;

// Wrong command lines and help need nothing but the words.
bool answeredByWords(const CommandSpec& spec, const QStringList& words, const QString& folder) {
    if (spec.place == CommandPlace::Anywhere)
        return true;
    try {
        return CommandArguments::Parse(spec, words.mid(1), folder).flag(QStringLiteral("help"));
    } catch (const UsageError&) {
        // A line that does not parse is answered here, where CommandRunner turns the UsageError
        // into status 2.
        return true;
    }
}

CommandOutput runHere(const CommandSpec& spec, const QStringList& words, const QString& folder) {
    const LocalProgram program;
    // A TimerFile command runs even when the database could not be opened; any other command fails
    // with LocalProgram's message.
    if (!program.Failure().isEmpty() && spec.place != CommandPlace::TimerFile)
        return CommandOutput::Failed(program.Failure());
    return CommandRunner::Run(words, folder, {});
}

// A database given on the command line is this process's alone: the running
// program keeps its own, and the timer lives there.
CommandOutput runOnGivenDatabase(const CommandSpec& spec, const QStringList& words,
                                 const QString& folder) {
    if (spec.place == CommandPlace::Timer) {
        CommandOutput output;
        output.usageFailure(spec.name, QStringLiteral("the timer's commands work through the "
                                                      "running program on its own database; "
                                                      "leave out --database"));
        return output;
    }
    const TSingleInstance instance;
    // While another program runs, the given database is not opened here beside it, and the command
    // is not sent to a program working on a different database.
    if (instance.AnotherIsRunning())
        return CommandOutput::Failed(QStringLiteral("Quorvane is running on a database of its "
                                                    "own; close it to work on %1")
                                         .arg(QDir::toNativeSeparators(StartDatabase())));
    return runHere(spec, words, folder);
}

} // namespace

namespace CommandRoute {

CommandOutput Run(int argc, char** argv, const QStringList& words, const QString& folder) {
    // words must hold at least the command name. An unknown name goes to CommandRunner, which
    // reports it with status 2.
    const CommandSpec* spec = FindCommand(words.first());
    if (!spec || answeredByWords(*spec, words, folder))
        return CommandRunner::Run(words, folder, {});

    // The environment is read before QT_QPA_PLATFORM is set, so the copy given to a started tray
    // program lacks the offscreen setting unless it was already there.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A command shows no window, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    if (!StartDatabase().isEmpty())
        return runOnGivenDatabase(*spec, words, folder);
    const QByteArray request = ChannelMessage::CommandRequest(words, folder);
    QDeadlineTimer deadline(BusyWaitMs);
    std::optional<TrayStart> started;
    for (;;) {
        if (std::optional<CommandOutput> answer = ProgramClient::Send(request, ConnectMs))
            return *answer;
        if (started && !started->Running())
            return CommandOutput::Failed(
                QStringLiteral("Quorvane started in the notification area but ended before it "
                               "took the command; start it with its window to see why"));
        // This runs only before a tray start. With no program running, Database and TimerFile
        // commands run here, and a Timer command starts the program hidden and waits up to 60 s
        // from then. While another program runs without answering, the loop keeps sending until
        // the first 30 s deadline.
        if (!started) {
            bool free = false;
            {
                const TSingleInstance instance;
                free = !instance.AnotherIsRunning();
                // Held while the command runs: a program starting meanwhile waits.
                if (free && (spec->place == CommandPlace::Database ||
                             spec->place == CommandPlace::TimerFile))
                    return runHere(*spec, words, folder);
            }
            if (free) {
                started.emplace(environment);
                if (!started->Start())
                    return CommandOutput::Failed(
                        QStringLiteral("Quorvane could not be started in the notification area"));
                deadline.setRemainingTime(TrayStartMs);
            }
        }
        if (deadline.hasExpired())
            return CommandOutput::Failed(
                started ? QStringLiteral("Quorvane started in the notification area but did not "
                                         "answer in time")
                        : QStringLiteral("Quorvane is running but does not answer; it may be busy "
                                         "or waiting for an answer in one of its windows"));
        // RetryMs comes on top of each send's own connect wait.
        QThread::msleep(RetryMs);
    }
}

} // namespace CommandRoute
