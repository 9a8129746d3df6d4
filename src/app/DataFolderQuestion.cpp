#include "app/DataFolderQuestion.h"

#include "base/TProgramOptions.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"

#include <QDir>

bool AskDataFolder(TProgramOptions& options, QWidget* parent) {
    const MessageButton answer = ShowMessage(
        MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
        QStringLiteral("The options file %1 could not be read, so Quorvane starts with its "
                       "default options. The damaged file was kept as %2.\r\n\r\nIs your "
                       "database in the default folder %3? Answer No to choose its folder, "
                       "Cancel to end Quorvane.")
            .arg(QDir::toNativeSeparators(TProgramOptions::FileName()),
                 QDir::toNativeSeparators(options.DamagedFileKeptAs),
                 QDir::toNativeSeparators(options.DataLocation)),
        YesButton | NoAnswerButton | CancelButton);
    if (answer == NoAnswerButton) {
        const QString folder =
            ChooseFile(FileChoice::Folder, parent,
                       QStringLiteral("Select the folder of your database"), options.DataLocation);
        if (folder.isEmpty())
            return false;
        options.DataLocation = QDir::fromNativeSeparators(folder);
        if (!options.DataLocation.endsWith(QLatin1Char('/')))
            options.DataLocation += QLatin1Char('/');
    } else if (answer != YesButton) {
        return false;
    }
    options.Save();
    return true;
}
