/*
 * Builds the text of the where command from the program's folders and the options stored in their
 * settings folder, with one aligned name and value per line. It then wraps that text in a command
 * spec whose handler prints it for the folders of the current run.
 */
#include "cli/WhereCommand.h"

#include "base/StoredOptions.h"
#include "cli/CommandOutput.h"
#include "dataset/ConnectionSettings.h"
#include "platform/RunFolders.h"

namespace WhereCommand {

QString Text(const ProgramFolders& folders) {
    using Option = StoredOptions::Folder;
    const QString server = StoredOptions::ServerIn(folders.settings);
    // A stored server setting replaces the database file path. Without one, ConnectionSettings
    // derives the path from the Data folder that FolderIn reads from the options, given
    // folders.data.
    const QString database = server.isEmpty()
                                 ? ConnectionSettings::databasePath(StoredOptions::FolderIn(
                                       folders.settings, folders.data, Option::Data))
                                 : server;
    QString reports = folders.shared + QStringLiteral("reports/");
    // When data and shared folders differ, both report folders are listed, the data folder's
    // first. For example, data /d/ and shared /s/ gives "/d/reports/ (own copies first),
    // /s/reports/".
    if (folders.data != folders.shared)
        reports = folders.data + QStringLiteral("reports/ (own copies first), ") + reports;
    // The list order is the printed order. Engine locks shows FIREBIRD_LOCK when it is set and
    // /tmp/firebird otherwise.
    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("Program folder"),
         folders.program + (folders.portable ? QStringLiteral(" (keeps everything)")
                                             : QStringLiteral(" (installed)"))},
        {QStringLiteral("Options"), StoredOptions::FileNameIn(folders.settings)},
        {QStringLiteral("Data"), folders.data},
        {QStringLiteral("Database"), database},
        {QStringLiteral("Backups"),
         StoredOptions::FolderIn(folders.settings, folders.data, Option::Backup)},
        {QStringLiteral("Report files"), reports},
        {QStringLiteral("Manual"), folders.shared + QStringLiteral("manual/")},
        {QStringLiteral("Engine locks"),
         qEnvironmentVariable("FIREBIRD_LOCK", QStringLiteral("/tmp/firebird"))},
    };
    QString text;
    for (const auto& [name, value] : lines)
        text += QString(name + QLatin1Char(':')).leftJustified(16) + value + QLatin1Char('\n');
    return text;
}

CommandSpec Spec() {
    return {
        QStringLiteral("where"),
        QString(),
        0,
        0,
        QStringLiteral("Tell the folders Quorvane keeps its files in, and its database."),
        QStringLiteral("A program folder the person may write to (a build, a copy anywhere) keeps "
                       "everything beside the program. An installed program keeps the options in "
                       "$XDG_CONFIG_HOME/quorvane (~/.config/quorvane), the database, backups and "
                       "the timer's recovery file in $XDG_DATA_HOME/quorvane "
                       "(~/.local/share/quorvane), and reads its report files from there first, "
                       "then from those installed with it."),
        {},
        CommandPlace::Anywhere,
        [](const CommandArguments&, CommandOutput& output, const CommandContext&) {
            // Folders() is read when the command runs, so the text reflects this run's folders.
            output.write(Text(Folders()).toUtf8());
        }};
}

} // namespace WhereCommand
