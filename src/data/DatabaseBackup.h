#pragma once

#include "dataset/DatabaseConnection.h"
#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

// Backs the database up into the backup folder and restores it from a backup
// file, with the database's own tool; a database on a server through the
// server's service manager, the backup file on this computer all the same.
// Neither ever harms what is there: a backup is renamed to its stamped name
// only once the tool succeeded; a restore replaces a database file only with
// a new file that opens and holds the program's tables, keeping the replaced
// one aside, and a database on a server only once a backup of it as it was is
// kept in the backup folder. Whoever holds the database open must close it first.
class DatabaseBackup {
public:
    DatabaseBackup(const DatabaseConnection& database, const QString& backupFolder);

    // Writes "<YYYYMMDDHHMMSS>_quorvanedb.fbk" for the clock's moment, making
    // the folder when it is missing; a second backup within the same second
    // gets "_2" (and so on) before ".fbk". Returns the file; throws EBackupError.
    QString Backup() const;

    // Replaces the database with the one in the backup file, and returns the
    // name under which the replaced file was kept, "quorvanedb.<stamp>.before-
    // restore.fdb" beside it; only the latest KeptCopies of those stay. On a
    // server, the backup of the database as it was in the backup folder. Throws
    // EBackupError; the database file is then as it was, and nothing is kept.
    QString Restore(const QString& backupFile) const;
    static constexpr int KeptCopies = 3;

    // Clears up after a backup or restore that was killed on the way: the tool's
    // unfinished files go, and a copy of the database made for a restore is
    // kept as a before-restore copy only when the restore replaced the file.
    // Only while no backup or restore runs. Returns what it found, a sentence
    // for each run cut short, for the person.
    QStringList RemoveLeftovers() const;

    // The moment at the start of a backup file's name. Throws EBackupError when
    // the name does not begin with a valid fourteen-digit stamp.
    static TDateTime StampOf(const QString& backupFile);

    // The tool: gbak in the program folder when it is there, else on the path;
    // empty when there is none.
    static QString ToolPath();

    // How long the tool may run.
    int TimeLimitMs = 30 * 60 * 1000;

private:
    void RunTool(const QStringList& arguments, const QString& inputFile = QString(),
                 const QString& outputFile = QString()) const;
    QString RestoreOnServer(const QString& backupFile) const;
    QString DatabaseFolder() const;
    QString LinkAside(const QString& stamp) const;
    QString NameAside(const QString& aside) const;
    void RemoveOldCopies() const;

    DatabaseConnection m_database;
    QString m_databaseFile; // empty on a server
    QString m_backupFolder;
};
