#include "app/EarlierFolderTransfer.h"

#include "base/StoredOptions.h"
#include "base/TConfigStore.h"
#include "base/TProgramOptions.h"
#include "dataset/ConnectionSettings.h"
#include "lists/ListGridSettings.h"
#include "platform/RunFolders.h"
#include "timer/AwaySettings.h"
#include "timer/RunRecoveryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Option = StoredOptions::Folder;

// Copies a file whole or not at all.
bool copyWhole(const QString& from, const QString& to, QString& error) {
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, part) ||
        QFileInfo(part).size() != QFileInfo(from).size() || !QFile::rename(part, to)) {
        QFile::remove(part);
        error = QStringLiteral("%1 could not be copied to %2.")
                    .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
        return false;
    }
    return true;
}

QString newDatabase() {
    return ConnectionSettings::databasePath(
        StoredOptions::FolderIn(SettingsFolder(), DataFolder(), Option::Data));
}

} // namespace

EarlierFolderTransfer::EarlierFolderTransfer(const QString& earlierFolder)
    : m_earlier(earlierFolder), m_database(ConnectionSettings::databasePath(StoredOptions::FolderIn(
                                    earlierFolder, earlierFolder, Option::Data))) {}

bool EarlierFolderTransfer::DatabaseMoves() const {
    return m_database.startsWith(m_earlier);
}

QString EarlierFolderTransfer::MovedSuffix() {
    return QStringLiteral(".moved");
}

bool EarlierFolderTransfer::Apply(Mode mode, QString& error) const {
    const bool done = copySettings(error) && moveRecoveryFile(error) &&
                      (mode == Mode::KeepThere ? keepDatabaseThere() : moveDatabase(error));
    if (!done)
        QFile::remove(TProgramOptions::FileName());
    return done;
}

bool EarlierFolderTransfer::keepDatabaseThere() const {
    TProgramOptions options;
    options.DataLocation = StoredOptions::FolderIn(m_earlier, m_earlier, Option::Data);
    options.BackupLocation = StoredOptions::FolderIn(m_earlier, m_earlier, Option::Backup);
    options.Save();
    return true;
}

bool EarlierFolderTransfer::copySettings(QString& error) const {
    for (const QString& file : {TProgramOptions::FileName(), TConfigStore::MainFormFileName(),
                                ListGridSettings::FileName(), AwaySettings::FileName()}) {
        const QString earlier = m_earlier + QFileInfo(file).fileName();
        if (QFileInfo(earlier).isFile() && !QFileInfo::exists(file) &&
            !copyWhole(earlier, file, error))
            return false;
    }
    return true;
}

bool EarlierFolderTransfer::moveDatabase(QString& error) const {
    const QString target = newDatabase();
    if (target == m_database)
        return true;
    if (QFileInfo::exists(target)) {
        error = QStringLiteral("%1 exists already; Quorvane does not write over a database.")
                    .arg(QDir::toNativeSeparators(target));
        return false;
    }
    if (!copyWhole(m_database, target, error))
        return false;
    // The copy is complete: from now on it is the database. The earlier file
    // stays, under a name its program does not open.
    QFile::rename(m_database, m_database + MovedSuffix());
    return true;
}

bool EarlierFolderTransfer::moveRecoveryFile(QString& error) const {
    const QString target = RunRecoveryFile::DefaultPath();
    const QString earlier = m_earlier + QFileInfo(target).fileName();
    if (!QFileInfo(earlier).isFile() || QFileInfo::exists(target))
        return true;
    // One place only, so that no run is written twice.
    if (!copyWhole(earlier, target, error))
        return false;
    QFile::remove(earlier);
    return true;
}
