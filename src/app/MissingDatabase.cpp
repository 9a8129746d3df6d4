#include "app/MissingDatabase.h"

#include "app/TNoDatabaseDialog.h"
#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/NewDatabase.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseConnection.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/TerminationSignals.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QFileInfo>

namespace {

void tell(MessageKind kind, const QString& text) {
    ShowMessage(kind, DefaultMessageCaption(kind), text, OkButton);
}

bool makeNew(const QString& file) {
    QString error;
    bool made = false;
    {
        WaitCursor wait;
        made = NewDatabase::make(DatabaseConnection::embedded(file), error);
    }
    // The engine's library sets signal handlers of its own as it first opens a file.
    TerminationSignals::Reassert();
    if (!made)
        tell(MessageKind::Error,
             QStringLiteral("The new database could not be made as %1.\r\n\r\nDetail: %2")
                 .arg(QDir::toNativeSeparators(file), error));
    return made;
}

// The folder of the database file chosen, with its trailing "/"; empty when
// the person chose none or a file of another name.
QString chooseExisting(const QString& dataFolder, QWidget* parent) {
    const QString chosen = ChooseFile(
        FileChoice::Open, parent, QStringLiteral("Choose Your Quorvane Database"), dataFolder,
        QStringLiteral("Quorvane database (%1);;Firebird databases (*.fdb)")
            .arg(ConnectionSettings::DatabaseFileName));
    if (chosen.isEmpty())
        return QString();
    const QFileInfo file(chosen);
    if (file.fileName() != ConnectionSettings::DatabaseFileName || !file.isFile()) {
        tell(MessageKind::Warning,
             QStringLiteral("%1 is not a Quorvane database: Quorvane's database file is named "
                            "%2. Choose that file in the folder where you keep it.")
                 .arg(QDir::toNativeSeparators(chosen), ConnectionSettings::DatabaseFileName));
        return QString();
    }
    return QDir::fromNativeSeparators(file.absolutePath()) + QLatin1Char('/');
}

} // namespace

DatabaseAtStart OfferMissingDatabase(TProgramOptions& options, QWidget* parent) {
    // A server's database is the server's to make.
    const DatabaseConnection database = ProgramDatabase();
    if (database.onServer())
        return DatabaseAtStart::Present;
    const QString& file = database.location;
    if (QFileInfo::exists(file))
        return DatabaseAtStart::Present;
    for (;;) {
        TNoDatabaseDialog question(QFileInfo(file).absolutePath() + QLatin1Char('/'), parent);
        ExecModal(question);
        switch (question.Chosen()) {
        case TNoDatabaseDialog::MakeNew:
            if (makeNew(file))
                return DatabaseAtStart::Made;
            break;
        case TNoDatabaseDialog::ChooseExisting:
            if (const QString folder =
                    chooseExisting(QFileInfo(file).absolutePath() + QLatin1Char('/'), parent);
                !folder.isEmpty()) {
                // A database given at start is this run's alone; so is the one chosen for it.
                if (!StartDatabase().isEmpty()) {
                    SetStartDatabase(folder);
                    return DatabaseAtStart::ChosenForThisRun;
                }
                options.DataLocation = folder;
                return DatabaseAtStart::Chosen;
            }
            break;
        case TNoDatabaseDialog::Quit:
            tell(MessageKind::Information,
                 QStringLiteral("Quorvane ends: no database was made.\r\n\r\n"
                                "Start Quorvane again to make a new database or to choose "
                                "yours."));
            return DatabaseAtStart::Refused;
        }
    }
}
