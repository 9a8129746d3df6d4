#include "data/DatabaseBackup.h"

#include "base/SharedHelpers.h"
#include "data/CheckQuorvaneDatabase.h"
#include "data/EBackupError.h"
#include "platform/Clock.h"
#include "platform/ConnectionSettings.h"
#include "platform/ConvertError.h"
#include "platform/ProgramFolder.h"
#include "platform/ToolProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString StampFormat = QStringLiteral("yyyyMMddHHmmss");

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A new name in the folder that nothing uses yet; the file itself is not kept.
QString unusedName(const QString& folder, const QString& pattern) {
    QTemporaryFile file(folder + pattern);
    if (!file.open())
        throw EBackupError(QStringLiteral("The folder %1 cannot be written: %2")
                               .arg(QDir::toNativeSeparators(folder), file.errorString()));
    return file.fileName();
}

// Files a run of the tool that was killed left behind: one run at a time is ours.
void removeLeftovers(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

// Removes a file on the way out unless told to keep it.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(QString file) : m_file(std::move(file)) {}
    ~RemoveUnlessKept() {
        if (!m_file.isEmpty())
            QFile::remove(m_file);
    }
    RemoveUnlessKept(const RemoveUnlessKept&) = delete;
    RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
    void keep() { m_file.clear(); }

private:
    QString m_file;
};

// The file's data, or a folder's entries, on the disk before going on.
void syncToDisk(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The lines in which the tool names its error, else all it said.
QString toolErrorText(const QString& output) {
    QStringList errors;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("ERROR")))
            errors << line.trimmed();
    }
    return errors.isEmpty() ? output : errors.join(QStringLiteral("\r\n"));
}

} // namespace

DatabaseBackup::DatabaseBackup(const QString& databaseFile, const QString& backupFolder)
    : m_databaseFile(databaseFile), m_backupFolder(backupFolder) {
    if (!m_backupFolder.endsWith(QLatin1Char('/')))
        m_backupFolder += QLatin1Char('/');
}

QString DatabaseBackup::ToolPath() {
    const QString own = ProgramFolder() + QStringLiteral("gbak");
    if (QFileInfo(own).isExecutable())
        return own;
    return QStandardPaths::findExecutable(QStringLiteral("gbak"));
}

TDateTime DatabaseBackup::StampOf(const QString& backupFile) {
    const QString name = QFileInfo(backupFile).fileName();
    try {
        if (name.size() >= 14)
            return StampToDateTime(name.left(14), QStringLiteral("YYYYMMDDHHMMSS"));
    } catch (const EConvertError&) {
    }
    throw EBackupError(QStringLiteral("The file %1 is not a backup made by this program: its name "
                                      "does not begin with the date and time of the backup "
                                      "(YYYYMMDDHHMMSS).")
                           .arg(name));
}

void DatabaseBackup::RunTool(const QStringList& arguments) const {
    const QString tool = ToolPath();
    if (tool.isEmpty())
        throw EBackupError(QStringLiteral(
            "The backup tool gbak was found neither in the program folder nor on the path."));
    const QStringList login = {QStringLiteral("-user"), ConnectionSettings::UserName,
                               QStringLiteral("-pas"), ConnectionSettings::Password};
    const ToolResult result =
        ::RunTool(tool, arguments.mid(0, 2) + login + arguments.mid(2), TimeLimitMs);
    if (!result.succeeded) {
        const QString said = toolErrorText(result.output);
        throw EBackupError(said.isEmpty() ? result.failure
                                          : result.failure + QStringLiteral("\r\n") + said);
    }
}

QString DatabaseBackup::Backup() const {
    if (!QDir().mkpath(m_backupFolder))
        throw EBackupError(QStringLiteral("The backup folder %1 could not be made.")
                               .arg(QDir::toNativeSeparators(m_backupFolder)));
    const QString stamp = Clock::now().toString(StampFormat);
    removeLeftovers(m_backupFolder, QStringLiteral(".quorvanedb-*.part"));
    const QString part = unusedName(m_backupFolder, QStringLiteral(".quorvanedb-XXXXXX.part"));
    RemoveUnlessKept partGuard(part);
    try {
        RunTool({QStringLiteral("-b"), QStringLiteral("-t"), m_databaseFile, part});
    } catch (const EBackupError& e) {
        // The tool only says that the backup is incomplete when the disk is full.
        if (QStorageInfo(m_backupFolder).bytesAvailable() < 64 * 1024)
            throw EBackupError(e.message() + QStringLiteral("\r\nThe disk of the backup folder "
                                                            "is full."));
        throw;
    }
    syncToDisk(part, O_RDONLY);
    for (int n = 1;; ++n) {
        const QString name = m_backupFolder + stamp + QStringLiteral("_quorvanedb") +
                             (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) +
                             QStringLiteral(".fbk");
        // Renaming never replaces a file: an earlier backup of the same second stays.
        if (QFile::rename(part, name)) {
            partGuard.keep();
            syncToDisk(m_backupFolder, O_RDONLY | O_DIRECTORY);
            return name;
        }
        if (!QFileInfo::exists(name))
            throw EBackupError(QStringLiteral("The backup could not be named %1.")
                                   .arg(QDir::toNativeSeparators(name)));
    }
}

QString DatabaseBackup::Restore(const QString& backupFile) const {
    StampOf(backupFile);
    const QString folder = QFileInfo(m_databaseFile).absolutePath() + QLatin1Char('/');
    removeLeftovers(folder, QStringLiteral(".quorvanedb-*.restoring"));
    // The tool refuses to make a file that exists: it gets a free name.
    const QString fresh = unusedName(folder, QStringLiteral(".quorvanedb-XXXXXX.restoring"));
    QFile::remove(fresh);
    RemoveUnlessKept freshGuard(fresh);
    RunTool({QStringLiteral("-c"), backupFile, fresh});
    if (const QString wrong = CheckQuorvaneDatabase(fresh); !wrong.isEmpty())
        throw EBackupError(wrong);
    syncToDisk(fresh, O_RDONLY);

    const QString aside = KeepAside();
    // One step: the database file is the old one or the restored one, never missing.
    if (std::rename(QFile::encodeName(fresh).constData(),
                    QFile::encodeName(m_databaseFile).constData()) != 0) {
        const QString reason = errnoText();
        QFile::remove(aside);
        throw EBackupError(QStringLiteral("The restored database could not take the place of "
                                          "%1: %2")
                               .arg(QDir::toNativeSeparators(m_databaseFile), reason));
    }
    freshGuard.keep();
    syncToDisk(folder, O_RDONLY | O_DIRECTORY);
    return aside;
}

// A second name for the database file as it is now: a hard link where the
// disk allows one, else a copy.
QString DatabaseBackup::KeepAside() const {
    const QFileInfo database(m_databaseFile);
    const QString stem = database.absolutePath() + QLatin1Char('/') + database.completeBaseName() +
                         QLatin1Char('.') + Clock::now().toString(StampFormat);
    const QByteArray from = QFile::encodeName(m_databaseFile);
    for (int n = 1;; ++n) {
        const QString aside = stem + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) +
                              QStringLiteral(".before-restore.fdb");
        if (QFileInfo::exists(aside))
            continue;
        if (::link(from.constData(), QFile::encodeName(aside).constData()) == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        QFile copy(m_databaseFile);
        if (copy.copy(aside))
            return aside;
        throw EBackupError(QStringLiteral("The database could not be kept as %1: %2")
                               .arg(QDir::toNativeSeparators(aside), copy.errorString()));
    }
}
