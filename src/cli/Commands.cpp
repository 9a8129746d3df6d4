/*
 * Holds the fixed table of commands and looks them up by name. The table is built once, and every
 * pointer FindCommand returns points into it for the rest of the program.
 */
#include "cli/Commands.h"

#include "cli/AddCommand.h"
#include "cli/BackupCommands.h"
#include "cli/CompleteCommand.h"
#include "cli/ExportCommand.h"
#include "cli/HelpCommands.h"
#include "cli/ImportCommand.h"
#include "cli/InvoiceCommand.h"
#include "cli/NameCommands.h"
#include "cli/ReportCommand.h"
#include "cli/TimerCommands.h"
#include "cli/WhereCommand.h"

const QList<CommandSpec>& Commands() {
    // The static list is built on the first call. Its order is the order in which help and
    // completion list the commands.
    static const QList<CommandSpec> commands = {
        TimerCommands::StartSpec(),     TimerCommands::StopSpec(),
        TimerCommands::PauseSpec(),     TimerCommands::ResumeSpec(),
        TimerCommands::StatusSpec(),    NameCommands::ProjectsSpec(),
        NameCommands::CategoriesSpec(), AddCommand::Spec(),
        ReportCommand::Spec(),          ExportCommand::Spec(),
        ImportCommand::Spec(),          InvoiceCommand::Spec(),
        BackupCommands::BackupSpec(),   BackupCommands::RestoreSpec(),
        HelpCommands::VersionSpec(),    WhereCommand::Spec(),
        HelpCommands::HelpSpec(),       CompleteCommand::Spec(),
    };
    return commands;
}

const CommandSpec* FindCommand(const QString& name) {
    for (const CommandSpec& spec : Commands()) {
        // Names match exactly, case included; any other name, the empty one among them, gives
        // nullptr.
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}
