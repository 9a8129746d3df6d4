#include "cli/BackupCommands.h"

#include "cli/CommandArguments.h"
#include "cli/CommandContext.h"
#include "cli/CommandFailure.h"
#include "cli/CommandOutput.h"
#include "cli/UsageError.h"
#include "data/TdmData.h"
#include "platform/FileChooser.h"
#include "platform/TimerHold.h"
#include "timer/TProjectTimerFrame.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// The file made is the result, for a script to copy or keep; the message
// saying so goes with the other messages.
void backup(const CommandArguments&, CommandOutput& output, const CommandContext& context) {
    // A tick of a running timer waits while the connection is closed for the tool.
    const TimerHold hold(context.timerPage ? context.timerPage->Timer : nullptr);
    if (!dmData->BackupRestoreExecute())
        throw CommandFailure(QString());
    output.line(QDir::toNativeSeparators(dmData->LastBackupFile()));
}

void restore(const CommandArguments& arguments, CommandOutput&, const CommandContext&) {
    if (!arguments.flag(QStringLiteral("yes")))
        throw UsageError(QStringLiteral("a restore replaces the database; --yes says so"));
    const QString file = arguments.path(arguments.argument(0));
    if (!QFileInfo(file).isFile())
        throw CommandFailure(QStringLiteral("%1 is no file").arg(file));
    // The file typed is the one the restore asks for.
    const FileChooser previous =
        SetFileChooser([file](FileChoice, QWidget*, const QString&, const QString&,
                              const QString&) { return file; });
    const auto restoreChooser = qScopeGuard([&previous] { SetFileChooser(previous); });
    // The data module tells a restore by the action that asks for it.
    QAction restoreAction;
    restoreAction.setObjectName(QStringLiteral("RestoreAction"));
    if (!dmData->BackupRestoreExecute(&restoreAction))
        throw CommandFailure(QString());
}

} // namespace

namespace BackupCommands {

CommandSpec BackupSpec() {
    return {QStringLiteral("backup"),
            QString(),
            0,
            0,
            QStringLiteral("Back the database up into the backup folder."),
            QStringLiteral("Makes the backup of the File menu: a file named by the moment in the "
                           "backup folder of the options, and prints the file's name."),
            {},
            CommandPlace::Database,
            backup};
}

CommandSpec RestoreSpec() {
    return {QStringLiteral("restore"),
            QStringLiteral("FILE"),
            1,
            1,
            QStringLiteral("Replace the database with a backup."),
            QStringLiteral("Restores as the File menu does: the database is replaced only by a "
                           "good copy made from the backup, and the replaced file is kept aside. "
                           "Refused while the timer runs."),
            {{QStringLiteral("yes"), QString(), QStringLiteral("yes, replace the database")}},
            CommandPlace::Database,
            restore};
}

} // namespace BackupCommands
