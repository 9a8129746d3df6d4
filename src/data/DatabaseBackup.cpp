#include "data/DatabaseBackup.h"

#include "base/SharedHelpers.h"
#include "data/CheckQuorvaneDatabase.h"
#include "data/EBackupError.h"
#include "data/NewDatabase.h"
#include "platform/Clock.h"
#include "platform/ConvertError.h"
#include "platform/ProgramFolder.h"
#include "platform/ToolProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString StampFormat = QStringLiteral("yyyyMMddHHmmss");
// The files of a backup or restore on its way.
const QString PartPattern = QStringLiteral(".quorvanedb-*.part");
const QString RestoringPattern = QStringLiteral(".quorvanedb-*.restoring");
const QString AsidePattern = QStringLiteral(".quorvanedb-*.aside");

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

// A name for a file of the run begun at the stamp, which its leftover tells.
QString stampedPattern(const QString& stamp, const QString& ending) {
    return QStringLiteral(".quorvanedb-%1-XXXXXX%2").arg(stamp, ending);
}

// When the run that left the file began, as people read it: from its name, or
// for a name without the stamp, from when it was last written.
QString momentOf(const QString& file) {
    static const QRegularExpression stamped(QStringLiteral("^\\.quorvanedb-(\\d{14})-"));
    const QRegularExpressionMatch match = stamped.match(QFileInfo(file).fileName());
    QDateTime moment =
        match.hasMatch() ? QDateTime::fromString(match.captured(1), StampFormat) : QDateTime();
    if (!moment.isValid())
        moment = QFileInfo(file).lastModified();
    return QLocale().toString(moment, QStringLiteral("d MMM HH:mm"));
}

// Files a run of the tool that was killed left behind: one run at a time is
// ours. Returns when each of those runs began.
QStringList removeLeftovers(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    QStringList moments;
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden)) {
        moments << momentOf(dir.filePath(name));
        QFile::remove(dir.filePath(name));
    }
    return moments;
}

QString unfinishedRestore(const QString& moment) {
    return QStringLiteral("The restore of %1 did not finish; nothing was changed.").arg(moment);
}

// Renames the file to "<stem><ending>", or when that is taken to
// "<stem><separator>2<ending>" and so on: a rename never replaces a file, so an
// earlier one of the same second stays.
QString renameToFreeName(const QString& file, const QString& stem, QChar separator,
                         const QString& ending) {
    for (int n = 1;; ++n) {
        QString name = stem;
        if (n > 1)
            name += separator + QString::number(n);
        name += ending;
        if (QFile::rename(file, name))
            return name;
        if (!QFileInfo::exists(name))
            throw EBackupError(
                QStringLiteral("The file %1 could not be named %2.")
                    .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(name)));
    }
}

bool sameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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

DatabaseBackup::DatabaseBackup(const DatabaseConnection& database, const QString& backupFolder)
    : m_database(database), m_databaseFile(database.onServer() ? QString() : database.location),
      m_backupFolder(backupFolder) {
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

// The tool's words for the database and a file beside it: on a server, the
// server's service manager moves the file through the tool's standard input or
// output, so that it is on this computer.
void DatabaseBackup::RunTool(const QStringList& arguments, const QString& inputFile,
                             const QString& outputFile) const {
    const QString tool = ToolPath();
    if (tool.isEmpty())
        throw EBackupError(QStringLiteral(
            "The backup tool gbak was found neither in the program folder nor on the path."));
    QStringList login = m_database.toolLogin();
    if (m_database.onServer())
        login << QStringLiteral("-se") << m_database.server() + QStringLiteral(":service_mgr");
    const ToolResult result =
        ::RunTool(tool, arguments.mid(0, 2) + login + arguments.mid(2), TimeLimitMs,
                  {inputFile, outputFile, m_database.toolEnvironment()});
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
    removeLeftovers(m_backupFolder, PartPattern);
    const QString part = unusedName(m_backupFolder, stampedPattern(stamp, QStringLiteral(".part")));
    RemoveUnlessKept partGuard(part);
    try {
        if (m_database.onServer())
            RunTool({QStringLiteral("-b"), QStringLiteral("-t"), m_database.serverDatabase(),
                     QStringLiteral("stdout")},
                    QString(), part);
        else
            RunTool({QStringLiteral("-b"), QStringLiteral("-t"), m_databaseFile, part});
    } catch (const EBackupError& e) {
        // The tool only says that the backup is incomplete when the disk is full.
        if (QStorageInfo(m_backupFolder).bytesAvailable() < 64 * 1024)
            throw EBackupError(e.message() + QStringLiteral("\r\nThe disk of the backup folder "
                                                            "is full."));
        throw;
    }
    syncToDisk(part, O_RDONLY);
    const QString name =
        renameToFreeName(part, m_backupFolder + stamp + QStringLiteral("_quorvanedb"),
                         QLatin1Char('_'), QStringLiteral(".fbk"));
    partGuard.keep();
    syncToDisk(m_backupFolder, O_RDONLY | O_DIRECTORY);
    return name;
}

QString DatabaseBackup::Restore(const QString& backupFile) const {
    StampOf(backupFile);
    if (m_database.onServer())
        return RestoreOnServer(backupFile);
    const QString folder = DatabaseFolder();
    removeLeftovers(folder, RestoringPattern);
    const QString stamp = Clock::now().toString(StampFormat);
    // The tool refuses to make a file that exists: it gets a free name.
    const QString fresh = unusedName(folder, stampedPattern(stamp, QStringLiteral(".restoring")));
    QFile::remove(fresh);
    RemoveUnlessKept freshGuard(fresh);
    RunTool({QStringLiteral("-c"), backupFile, fresh});
    if (const QString wrong = CheckQuorvaneDatabase(DatabaseConnection::embedded(fresh));
        !wrong.isEmpty())
        throw EBackupError(wrong);
    syncToDisk(fresh, O_RDONLY);

    // Named as a before-restore copy only once the swap is made, so that a
    // restore that fails or is killed first leaves no such copy behind.
    const QString aside = LinkAside(stamp);
    RemoveUnlessKept asideGuard(aside);
    // One step: the database file is the old one or the restored one, never missing.
    if (std::rename(QFile::encodeName(fresh).constData(),
                    QFile::encodeName(m_databaseFile).constData()) != 0) {
        throw EBackupError(QStringLiteral("The restored database could not take the place of "
                                          "%1: %2")
                               .arg(QDir::toNativeSeparators(m_databaseFile), errnoText()));
    }
    freshGuard.keep();
    asideGuard.keep();
    syncToDisk(folder, O_RDONLY | O_DIRECTORY);
    QString kept = aside;
    try {
        kept = NameAside(aside);
    } catch (const EBackupError&) {
        // The restore is made all the same; the next start names the copy.
    }
    RemoveOldCopies();
    return kept;
}

// The server cannot be asked to rename its files: the database is replaced in
// place, from a backup that was first restored to its end as a new database
// beside it and checked; a backup of it as it was is kept in the backup folder.
QString DatabaseBackup::RestoreOnServer(const QString& backupFile) const {
    const QString before = Backup();
    const QString checked = m_database.serverDatabase() + QStringLiteral(".restoring");
    DatabaseConnection trial = m_database;
    trial.location = m_database.server() + QLatin1Char(':') + checked;
    RunTool({QStringLiteral("-rep"), QStringLiteral("stdin"), checked}, backupFile);
    const QString wrong = CheckQuorvaneDatabase(trial);
    QString ignored;
    NewDatabase::drop(trial, ignored);
    if (!wrong.isEmpty())
        throw EBackupError(wrong);
    RunTool({QStringLiteral("-rep"), QStringLiteral("stdin"), m_database.serverDatabase()},
            backupFile);
    return before;
}

QStringList DatabaseBackup::RemoveLeftovers() const {
    QStringList said;
    for (const QString& moment : removeLeftovers(m_backupFolder, PartPattern))
        said << QStringLiteral("The backup of %1 did not finish; nothing was changed.").arg(moment);
    if (m_database.onServer())
        return said;
    const QString folder = DatabaseFolder();
    for (const QString& moment : removeLeftovers(folder, RestoringPattern))
        said << unfinishedRestore(moment);
    const QDir dir(folder);
    for (const QString& name : dir.entryList({AsidePattern}, QDir::Files | QDir::Hidden)) {
        const QString aside = dir.filePath(name);
        const QString moment = momentOf(aside);
        if (sameFile(aside, m_databaseFile)) {
            QFile::remove(aside); // the restore never replaced the database
            said << unfinishedRestore(moment);
            continue;
        }
        QString kept = aside;
        try {
            kept = NameAside(aside);
        } catch (const EBackupError&) {
            // Kept under its temporary name, and named at the next start.
        }
        said << QStringLiteral("The restore of %1 was cut short as it ended: the database is the "
                               "restored one, and the one from before is kept as %2.")
                    .arg(moment, QDir::toNativeSeparators(kept));
    }
    RemoveOldCopies();
    said.removeDuplicates(); // a restore cut short leaves two files
    return said;
}

QString DatabaseBackup::DatabaseFolder() const {
    return QFileInfo(m_databaseFile).absolutePath() + QLatin1Char('/');
}

// A second name for the database file as it is now: a hard link where the
// disk allows one, else a copy.
QString DatabaseBackup::LinkAside(const QString& stamp) const {
    const QString aside =
        unusedName(DatabaseFolder(), stampedPattern(stamp, QStringLiteral(".aside")));
    QFile::remove(aside);
    if (::link(QFile::encodeName(m_databaseFile).constData(),
               QFile::encodeName(aside).constData()) == 0)
        return aside;
    QFile copy(m_databaseFile);
    if (copy.copy(aside))
        return aside;
    throw EBackupError(QStringLiteral("No copy of the database could be kept in %1 before the "
                                      "restore: %2")
                           .arg(QDir::toNativeSeparators(DatabaseFolder()), copy.errorString()));
}

QString DatabaseBackup::NameAside(const QString& aside) const {
    const QString stem = DatabaseFolder() + QFileInfo(m_databaseFile).completeBaseName() +
                         QLatin1Char('.') + Clock::now().toString(StampFormat);
    return renameToFreeName(aside, stem, QLatin1Char('-'), QStringLiteral(".before-restore.fdb"));
}

void DatabaseBackup::RemoveOldCopies() const {
    const QString base = QFileInfo(m_databaseFile).completeBaseName();
    const QRegularExpression copyName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(base) +
        QStringLiteral("\\.(\\d{14})(?:-(\\d+))?\\.before-restore\\.fdb")));
    const QDir dir(DatabaseFolder());
    // By stamp, then by the number a second copy of the same second got.
    std::map<std::pair<QString, int>, QString> copies;
    for (const QString& name :
         dir.entryList({base + QStringLiteral(".*.before-restore.fdb")}, QDir::Files)) {
        const QRegularExpressionMatch match = copyName.match(name);
        if (match.hasMatch())
            copies[{match.captured(1), std::max(1, match.captured(2).toInt())}] = name;
    }
    while (int(copies.size()) > KeptCopies) {
        QFile::remove(dir.filePath(copies.begin()->second));
        copies.erase(copies.begin());
    }
}
