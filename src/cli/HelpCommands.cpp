/*
 * Specs for two commands that run anywhere and need no database. Help writes the overview or one
 * command's help as UTF-8; version writes the program's version.
 */
#include "cli/HelpCommands.h"

#include "cli/CommandArguments.h"
#include "cli/CommandHelp.h"
#include "cli/CommandOutput.h"
#include "cli/Commands.h"
#include "cli/UsageError.h"

namespace HelpCommands {

CommandSpec HelpSpec() {
    return {QStringLiteral("help"),
            QStringLiteral("[COMMAND]"),
            0,
            1,
            QStringLiteral("Tell what the commands do, or what one command does."),
            QString(),
            {},
            CommandPlace::Anywhere,
            [](const CommandArguments& arguments, CommandOutput& output, const CommandContext&) {
                // With no argument, the overview of every command is written.
                if (arguments.arguments().isEmpty()) {
                    output.write(CommandHelp::Overview().toUtf8());
                    return;
                }
                // An unknown command name is a usage error whose text CommandHelp words.
                const CommandSpec* spec = FindCommand(arguments.argument(0));
                if (!spec)
                    throw UsageError(CommandHelp::UnknownCommand(arguments.argument(0)));
                output.write(CommandHelp::Of(*spec).toUtf8());
            }};
}

// Takes no arguments and ignores its context.
CommandSpec VersionSpec() {
    return {QStringLiteral("version"),
            QString(),
            0,
            0,
            QStringLiteral("Tell the program's version."),
            QString(),
            {},
            CommandPlace::Anywhere,
            [](const CommandArguments&, CommandOutput& output, const CommandContext&) {
                output.write(CommandHelp::Version().toUtf8());
            }};
}

} // namespace HelpCommands
