/*
 * Runs one command line in this process and turns every outcome into a CommandOutput. Unknown
 * names and bad lines get status 2 and help goes to standard output. Errors thrown by the command,
 * or failures MessageCapture reports from its messages, get status 1 with their text.
 */
#include "cli/CommandRunner.h"

#include "cli/CommandArguments.h"
#include "cli/CommandHelp.h"
#include "cli/CommandSpec.h"
#include "cli/Commands.h"
#include "cli/MessageCapture.h"
#include "cli/UsageError.h"
#include "data/DatabaseFailureText.h"
#include "dataset/DatabaseError.h"

namespace {

void failure(CommandOutput& output, const QString& command, const QString& message) {
    // An empty message sets the status without writing a line.
    if (!message.isEmpty())
        output.message(QStringLiteral("quorvane %1: %2").arg(command, message));
    output.setStatus(CommandOutput::Failure);
}

} // namespace

namespace CommandRunner {

CommandOutput Run(const QStringList& words, const QString& folder, const CommandContext& context) {
    CommandOutput output;
    const QString name = words.value(0);
    const CommandSpec* spec = FindCommand(name);
    if (!spec) {
        output.usageFailure(QString(), CommandHelp::UnknownCommand(name));
        return output;
    }
    try {
        const CommandArguments arguments = CommandArguments::Parse(*spec, words.mid(1), folder);
        if (arguments.flag(QStringLiteral("help"))) {
            output.write(CommandHelp::Of(*spec).toUtf8());
            return output;
        }
        // MessageCapture gets the output and whether --yes was set, and lives to the end of the
        // try. If it reports a failure after a run that threw nothing, the status becomes 1.
        const MessageCapture messages(output, arguments.flag(QStringLiteral("yes")));
        spec->run(arguments, output, context);
        if (messages.Failed())
            output.setStatus(CommandOutput::Failure);
    } catch (const UsageError& error) {
        // The handler passes the command's name, so the hint reads "Try "quorvane help NAME".".
        output.usageFailure(name, error.message());
    } catch (const EDatabaseError& error) {
        // Database errors get their text from DatabaseErrorText before the command's name is put
        // in front.
        failure(output, name, DatabaseErrorText(error.message()));
    } catch (const std::exception& error) {
        // CommandFailure, EDatabaseError, ReportError, EWriteError: the text is UTF-8.
        failure(output, name, QString::fromUtf8(error.what()));
    }
    return output;
}

} // namespace CommandRunner
