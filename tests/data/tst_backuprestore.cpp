/*
 * Tests backing up and restoring the program's embedded database, both through the menu command on
 * `dmData` and directly through `DatabaseBackup`. `init` fixes the clock and builds a fresh
 * `ProgramFixture` for each test, and `cleanup` tears both down again. The tests share the global
 * `options`, `dmData` and `TimerActive`. `MessageQueue` and `FileChooserQueue` are filled with
 * answers before a call that shows message boxes or asks for a file, and they record what was
 * shown. Tests that call `DatabaseBackup` directly first close the program's connection and reopen
 * it at the end. The helpers read database files through short-lived named connections of their
 * own, so they see what is on disk apart from the program.
 */
#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/DatabaseBackup.h"
#include "data/EBackupError.h"
#include "data/NewDatabase.h"
#include "data/TdmData.h"
#include "dataset/DatabaseConnection.h"
#include "platform/BusyNotice.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/FormatDateTime.h"
#include "platform/ProgramFolder.h"
#include "support/FileChooserQueue.h"
#include "support/FullDevice.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The moment the clock is fixed at for every test. Backup file names open with its digits, year
// first down to the second. The restore question shows it.
const QDateTime BackupMoment(QDate(2026, 12, 9), QTime(18, 15, 0));

// Sorting by `CA_NAME` makes comparisons independent of storage order. A failed query gives the
// single entry "unreadable" rather than an empty list, because an empty list is a real expectation
// elsewhere and would otherwise match a broken read.
QStringList namesIn(const QSqlDatabase& db) {
    QStringList names;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT CA_NAME FROM CATEGORIES ORDER BY CA_NAME")))
        return {QStringLiteral("unreadable")};
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// The category names in a database file the program does not hold open.
QStringList namesInFile(const QString& file) {
    // One fixed connection name, added and removed on every call, so calls must not overlap.
    const QString name = QStringLiteral("peek");
    QStringList names;
    {
        QSqlDatabase db = DatabaseConnection::embedded(file).addTo(name);
        // A file that cannot be opened yields the marker entry, which shows up in a failed compare
        // instead of passing as an empty list.
        names = db.open() ? namesIn(db) : QStringList{QStringLiteral("does not open")};
        db.close();
    }
    // `db` has left its scope by now. Removing a connection while a `QSqlDatabase` handle to it
    // still exists makes Qt warn that it is still in use.
    QSqlDatabase::removeDatabase(name);
    return names;
}

// A SHA-256 of the whole content, used to prove a file unchanged byte for byte. A file that cannot
// be opened hashes to an empty array.
QByteArray fileHash(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

// The inode stays the same when a file is written in place but changes when another file is
// renamed over the path. This tells a replaced database from one left alone. If `stat` fails, the
// zero-initialised struct gives zero.
ino_t inodeOf(const QString& file) {
    struct stat info {};
    ::stat(QFile::encodeName(file).constData(), &info);
    return info.st_ino;
}

// Whether a process runs with the argument within the time: the tool of a
// killed program may take a moment to go.
bool runsWithin(const QString& argument, int ms) {
    // The `do` loop scans at least once even with a zero limit. It returns false as soon as one
    // scan finds no process with the argument. It returns true only if the argument is still seen
    // when the deadline passes, rechecking every 50 ms.
    QDeadlineTimer deadline(ms);
    do {
        bool found = false;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            // `cmdline` holds a process's arguments separated by NUL bytes, so the split compares
            // whole arguments: a path that is only part of a longer argument does not count. A
            // process that ends between the listing and the open simply fails to open and is
            // skipped.
            if (cmdline.open(QIODevice::ReadOnly) &&
                cmdline.readAll().split('\0').contains(QFile::encodeName(argument)))
                found = true;
        }
        if (!found)
            return false;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return true;
}

// Hidden files are listed too, so the dot-named files an unfinished run leaves show up in
// comparisons. Sorting by name makes the expected lists fixed.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Each test runs on its own `ProgramFixture`. The two actions are what the tests hand to
// `BackupRestoreExecute`: passing the backup action makes a backup, passing the restore action
// asks for a file and restores it.
class TestBackupRestore : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    QAction m_backupAction;
    QAction m_restoreAction;

    // The file the program has open, inside the fixture's folder.
    QString databaseFile() const { return m_program->folder().databasePath(); }
    QString databaseFolder() const { return QFileInfo(databaseFile()).absolutePath(); }
    // Builds a new `DatabaseBackup` on each call, reading `options->BackupLocation` at that
    // moment, so a test that changes the location gets the new folder.
    DatabaseBackup backups() const {
        return DatabaseBackup(DatabaseConnection::embedded(databaseFile()),
                              options->BackupLocation);
    }

    // The name is also the key, so adding the same name twice fails the insert and the `QVERIFY`.
    void addCategory(const QString& name) {
        QSqlQuery q(dmData->Connection());
        q.prepare(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES (:K, :N)"));
        q.bindValue(QStringLiteral(":K"), name);
        q.bindValue(QStringLiteral(":N"), name);
        QVERIFY(q.exec());
    }
    // Reads through the program's own connection, so it needs that connection open.
    QStringList categories() const { return namesIn(dmData->Connection()); }

    // A backup made through the menu command, with its message.
    QString backUp() {
        // The new backup is found as the files present after the command minus those present
        // before. Anything other than exactly one new file returns an empty string. For example,
        // with one backup already there and the command adding its `_2` sibling, only the `_2`
        // name is left.
        const QStringList before = filesIn(options->BackupLocation);
        MessageQueue boxes;
        boxes.answer(OkButton);
        // `QVERIFY` returns from the function it sits in, which must return void. The lambda
        // called on the spot lets it record a failure inside this QString function.
        [&] { QVERIFY(dmData->BackupRestoreExecute(&m_backupAction)); }();
        QStringList made = filesIn(options->BackupLocation);
        for (const QString& name : before)
            made.removeAll(name);
        if (made.size() != 1)
            return QString();
        // The message names the file it wrote.
        const QString file = options->BackupLocation + made.first();
        // Same lambda wrapping as above. The message must name the written file in native
        // separators.
        [&] {
            QCOMPARE(boxes.texts(),
                     QStringList{QStringLiteral("Database successfully backed up to\r\n%1.")
                                     .arg(QDir::toNativeSeparators(file))});
        }();
        return file;
    }

    // A stand-in for the tool in the program folder, which the program prefers.
    void fakeTool(const QByteArray& script) {
        // Writes a shell script named like the tool into the program folder. The given script is
        // its body after the shebang line. The owner-execute bit is added so it can be run.
        QFile tool(ProgramFolder() + QStringLiteral("gbak"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n" + script + "\n");
        tool.close();
        tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
    }

    // A backup whose file is good, of a database of this release changed by
    // the statements; its one category is "Restored".
    QString foreignBackup(const QStringList& changes = {
                              QStringLiteral("DROP VIEW TIMESHEETTAGNAMES"),
                              QStringLiteral("DROP TABLE TIMESHEETTAG"),
                              QStringLiteral("DROP TABLE TIMESHEET")}) {
        // Builds a separate database with `NewDatabase::create`, changes it with the statements,
        // adds one category and backs it up into an `other/` folder. It returns the backup's path.
        // On any failure it returns the error text instead, which callers catch because it does
        // not end in ".fbk". The default statements drop `TIMESHEET` and its tag view and table.
        const QString other = m_program->folder().path() + QStringLiteral("other.fdb");
        QString error;
        if (!NewDatabase::create(DatabaseConnection::embedded(other), error))
            return error;
        {
            QSqlDatabase db = DatabaseConnection::embedded(other).addTo(QStringLiteral("other"));
            db.open();
            QStringList statements = changes;
            // Appended last so the row goes in after the schema changes.
            statements << QStringLiteral(
                "INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{R}', 'Restored')");
            for (const QString& statement : statements) {
                QSqlQuery query(db);
                // Errors are collected instead of stopping, so every failing statement shows in
                // the returned text.
                if (!query.exec(statement))
                    error += query.lastError().text();
                // Releases the statement before a possible close of the connection below.
                query.finish();
                // The engine holds on to a dropped link table's foreign keys
                // until the connection opens again.
                if (statement.endsWith(QLatin1String("TAG"))) {
                    db.close();
                    db.open();
                }
            }
            db.close();
        }
        // Done only after `db` has gone out of scope, for the same reason as in `namesInFile`.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        if (!error.isEmpty())
            return error;
        return DatabaseBackup(DatabaseConnection::embedded(other),
                              m_program->folder().path() + QStringLiteral("other/"))
            .Backup();
    }

private slots:
    // The clock is fixed before the fixture is built, so anything the fixture stamps already sees
    // the fixed moment.
    void init() {
        Clock::setFixed(BackupMoment);
        m_program = std::make_unique<ProgramFixture>();
        m_backupAction.setObjectName(QStringLiteral("BackupAction"));
        m_restoreAction.setObjectName(QStringLiteral("RestoreAction"));
    }

    // The fixture goes before the clock returns to system time. `TimerActive` is global and is set
    // by `aRestoreIsRefused`, so it must be cleared for the next test.
    void cleanup() {
        m_program.reset();
        Clock::useSystemTime();
        TimerActive = false;
    }

    // The folder is made with its parents; a second backup within the same
    // second keeps the first; the connection is open again after each.
    void backupsAreNamedAfterTheirMoment() {
        // Nested folders that do not exist yet, so the backup has to make the parents.
        options->BackupLocation = m_program->folder().path() + QStringLiteral("a/b/backup/");
        QStringList busy;
        // Records each busy notice's text and whether the program's connection was open while it
        // showed. It returns an empty `std::function`. The previous handler is put back after both
        // backups.
        const auto previous = BusyNotice::SetHandler([&busy](const QString& text) {
            busy << text + (dmData->Connection().isOpen() ? QStringLiteral(" (open)") : QString());
            return std::function<void()>();
        });
        const QString first = backUp();
        const QByteArray firstBytes = fileHash(first);
        const QString second = backUp();
        BusyNotice::SetHandler(previous);

        // Both backups fall in the same fixed second. The second gets a `_2` suffix, and the first
        // file's hash shows it was not overwritten.
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("20261209181500_quorvanedb.fbk"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("20261209181500_quorvanedb_2.fbk"));
        QCOMPARE(filesIn(options->BackupLocation),
                 (QStringList{QFileInfo(first).fileName(), QFileInfo(second).fileName()}));
        QCOMPARE(fileHash(first), firstBytes);
        QVERIFY(QFileInfo(first).size() > 0);
        // Exactly two notices, one per backup, each shown with the connection open.
        QCOMPARE(busy, QStringList(2, QStringLiteral("Backing up the database ... (open)")));
        QVERIFY(dmData->Connection().isOpen());
        // The fixture's new database holds no categories, and the backups did not add any.
        QCOMPARE(categories(), QStringList());
    }

    // A statement left open keeps the engine from letting the connection go:
    // the backup waits for it instead of leaving the file locked for good.
    void aStatementLeftOpenDelaysTheBackup() {
        addCategory(QStringLiteral("Kept"));
        {
            QSqlQuery open(dmData->Connection());
            QVERIFY(open.exec(QStringLiteral("SELECT CA_NAME FROM CATEGORIES")));
            QVERIFY(open.next());
            MessageQueue boxes;
            boxes.answer(OkButton);
            // A refusal makes the command return false. It shows one message, answered with OK.
            QVERIFY(!dmData->BackupRestoreExecute(&m_backupAction));
            QVERIFY2(boxes.texts().first().contains(QLatin1String("busy")),
                     qPrintable(boxes.texts().first()));
            // The backup left the open statement as it was rather than cutting it off.
            QVERIFY(open.isActive());
        }
        // Once the statement's scope has ended and it is released, the same command succeeds and
        // the row is still there.
        QVERIFY(!backUp().isEmpty());
        QCOMPARE(categories(), QStringList{QStringLiteral("Kept")});
    }

    void stampsOfBackupNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("moment"); // empty: refused
        QTest::newRow("a backup") << "20261209181500_quorvanedb.fbk"
                                  << "2026-12-09 18:15:00";
        QTest::newRow("a second one") << "20261209181500_quorvanedb_2.fbk"
                                      << "2026-12-09 18:15:00";
        QTest::newRow("no stamp") << "quorvanedb.fbk"
                                  << "";
        QTest::newRow("month 13") << "20261309181500_quorvanedb.fbk"
                                  << "";
        QTest::newRow("too short") << "2026120918.fbk"
                                   << "";
        QTest::newRow("a letter") << "2026120918150x_quorvanedb.fbk"
                                  << "";
    }

    // The `/x/` prefix shows that only the file-name part is parsed. A row whose moment is
    // non-empty fails if `StampOf` throws. A refusal must name the file. The "too short" name has
    // fewer digits than the fourteen of the good rows, and "month 13" has a month field of 13.
    void stampsOfBackupNames() {
        QFETCH(QString, name);
        QFETCH(QString, moment);
        try {
            const TDateTime stamp = DatabaseBackup::StampOf(QStringLiteral("/x/") + name);
            QCOMPARE(DateTime::toQDateTime(stamp).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     moment);
        } catch (const EBackupError& e) {
            QVERIFY2(moment.isEmpty(), qPrintable(e.message()));
            QVERIFY(e.message().contains(name));
        }
    }

    // Nothing is left under a backup's name, nor half a file, and earlier
    // backups stay as they were.
    void aFailedBackupLeavesNoFile_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder cannot be made")
            << "/proc/quorvane-backup/" << QByteArray() << "could not be made";
        // The script finds its last argument, taken as the output file, writes a few bytes to it
        // and exits with 1 after an error line. The test then checks that this half file was
        // removed.
        QTest::newRow("tool fails halfway")
            << ""
            << QByteArray("for f; do last=$f; done\nprintf half > \"$last\"\n"
                          "echo 'gbak: ERROR:I/O error during \"write\" operation'\nexit 1")
            << "I/O error";
        // Sleeping 30 seconds runs well past the 1500 ms limit the test sets. The next row's
        // script sends SIGKILL to its own shell.
        QTest::newRow("tool hangs") << "" << QByteArray("sleep 30") << "did not finish";
        QTest::newRow("tool is killed") << "" << QByteArray("kill -9 $$") << "abnormally";
    }

    void aFailedBackupLeavesNoFile() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, tool);
        QFETCH(QString, reason);
        // An earlier good backup is made first, so the test can show that a failure leaves it and
        // its folder untouched.
        const QString earlier = backUp();
        const QByteArray earlierBytes = fileHash(earlier);
        if (!folder.isEmpty())
            options->BackupLocation = folder;
        if (!tool.isEmpty())
            fakeTool(tool);
        // Moves the fixed clock on, so the failing backup's name does not collide with the earlier
        // backup's stamp.
        Clock::advance(1000);
        DatabaseBackup failing = backups();
        failing.TimeLimitMs = 1500;
        dmData->Connection().close();
        try {
            failing.Backup();
            QFAIL("the backup was reported made");
        } catch (const EBackupError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        // For the `/proc` row `BackupLocation` has moved away, but the earlier file's own folder
        // must still hold only that file.
        QCOMPARE(filesIn(QFileInfo(earlier).absolutePath()),
                 QStringList{QFileInfo(earlier).fileName()});
        QCOMPARE(fileHash(earlier), earlierBytes);
        QVERIFY(dmData->Connection().open());
    }

    // The tool's own words are shown; "successfully" is not.
    void aFailedBackupIsReported() {
        fakeTool("echo 'gbak: ERROR:cannot open backup file'\nexit 1");
        MessageQueue boxes;
        boxes.answer(OkButton);
        // Called without an action, the command makes a backup. Exactly one message is shown, and
        // it is of the error kind.
        QVERIFY(!dmData->BackupRestoreExecute());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().kind, MessageKind::Error);
        // The text is a fixed header, then the tool's path and exit code, then what the tool
        // printed.
        QCOMPARE(boxes.texts().first(),
                 QStringLiteral("The database could not be backed up.\r\n\r\n%1 ended with exit "
                                "code 1.\r\ngbak: ERROR:cannot open backup file")
                     .arg(ProgramFolder() + QStringLiteral("gbak")));
        QVERIFY(dmData->Connection().isOpen());
    }

    // Another database chosen in the options comes at the next start: until
    // then a backup and a restore act on the database the program has open.
    void aDatabaseChosenSinceActsOnlyAtTheNextStart_data() {
        // Two ways the options can name another database: a server string, or a different data
        // location relative to the fixture folder.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("dataLocation");
        QTest::newRow("on a server")
            << QStringLiteral("localhost:/nowhere/quorvanedb.fdb") << QString();
        QTest::newRow("another folder") << QString() << QStringLiteral("elsewhere/");
    }
    void aDatabaseChosenSinceActsOnlyAtTheNextStart() {
        QFETCH(QString, server);
        QFETCH(QString, dataLocation);
        addCategory(QStringLiteral("Before"));
        options->DatabaseServer = server;
        if (!dataLocation.isEmpty())
            options->DataLocation = m_program->folder().path() + dataLocation;
        const QString backup = backUp();
        QVERIFY(!backup.isEmpty());
        addCategory(QStringLiteral("After"));
        FileChooserQueue files;
        files.answer(backup);
        MessageQueue boxes;
        boxes.answer(YesButton);
        boxes.answer(OkButton);
        QVERIFY(dmData->BackupRestoreExecute(&m_restoreAction));
        // The restore replaced the file the program has open, not the newly chosen one, and the
        // other data folder was never created.
        QCOMPARE(namesInFile(databaseFile()), QStringList{QStringLiteral("Before")});
        QVERIFY(!QFileInfo::exists(m_program->folder().path() + QStringLiteral("elsewhere")));
    }

    void restoreBringsBackTheBackupsRows() {
        addCategory(QStringLiteral("Before"));
        const QString backup = backUp();
        addCategory(QStringLiteral("After"));
        // A later moment than the backup's, so the before-restore copy's name carries the
        // restore's moment and not the backup's.
        Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 5)));
        QSignalSpy restored(dmData, &TdmData::DatabaseRestored);
        FileChooserQueue files;
        files.answer(backup);
        MessageQueue boxes;
        boxes.answer(YesButton);
        boxes.answer(OkButton);
        // The question is answered Yes and the success message OK. The command returns true only
        // for a finished restore.
        QVERIFY(dmData->BackupRestoreExecute(&m_restoreAction));

        QCOMPARE(files.asked().size(), 1);
        const FileChooserQueue::Asked& asked = files.asked().first();
        QCOMPARE(asked.choice, FileChoice::Open);
        QCOMPARE((QStringList{asked.caption, asked.start, asked.filter}),
                 (QStringList{QStringLiteral("Select Quorvane Database"), options->BackupLocation,
                              QStringLiteral("Quorvane Database Backup (*.fbk)")}));
        // The first text is the question: a string-table entry filled with the backup's moment,
        // formatted from its name. The second text reports success and where the previous database
        // is kept.
        QCOMPARE(boxes.texts(),
                 (QStringList{FormatStr(13, {FormatDateTime(
                                                QString(), DateTime::fromQDateTime(BackupMoment))}),
                              QStringLiteral("Database successfully restored.\r\n\r\nThe "
                                             "database as it was before is kept in the folder "
                                             "%1 (the copies of the latest 3 restores are kept "
                                             "there).")
                                  .arg(QDir::toNativeSeparators(databaseFolder()))}));
        QVERIFY(boxes.texts().first().contains(QLatin1String("18:15:00")));
        // `DatabaseRestored` is emitted once, and the program's connection is open again on the
        // restored rows.
        QCOMPARE(restored.count(), 1);
        QVERIFY(dmData->Connection().isOpen());
        QCOMPARE(categories(), QStringList{QStringLiteral("Before")});
        const QString aside =
            databaseFolder() + QStringLiteral("/quorvanedb.20261210093005.before-restore.fdb");
        QCOMPARE(filesIn(databaseFolder()),
                 (QStringList{QStringLiteral("quorvanedb.20261210093005.before-restore.fdb"),
                              QStringLiteral("quorvanedb.fdb")}));
        // The copy set aside holds the rows from just before the restore, including the one added
        // after the backup.
        QCOMPARE(namesInFile(aside),
                 (QStringList{QStringLiteral("After"), QStringLiteral("Before")}));
    }

    // Copies of the latest restores stay, whatever the order of their names.
    void onlyTheLatestCopiesAreKept() {
        const QString backup = backUp();
        dmData->Connection().close();
        const QStringList earlier = {
            QStringLiteral("quorvanedb.20261209120000.before-restore.fdb"),
            QStringLiteral("quorvanedb.20261210093005.before-restore.fdb"),
            QStringLiteral("quorvanedb.20261210093005-2.before-restore.fdb"),
            QStringLiteral("quorvanedb.20261208120000-3.before-restore.fdb"),
            QStringLiteral("quorvanedb.old.before-restore.fdb"), // not one of the program's
        };
        // Copies of the database under five names. Four follow the program's copy pattern of stamp
        // and optional suffix. The fifth has no stamp and is not treated as a copy.
        for (const QString& name : earlier)
            QVERIFY(QFile::copy(databaseFile(), databaseFolder() + QLatin1Char('/') + name));
        Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 5)));
        // `Restore` returns the path of the copy it kept. Two copies from this same second already
        // exist, with no suffix and with -2, so the new one gets -3.
        const QString kept = backups().Restore(backup);
        QCOMPARE(QFileInfo(kept).fileName(),
                 QStringLiteral("quorvanedb.20261210093005-3.before-restore.fdb"));
        // Pruning keeps the latest three by stamp, then suffix: the three from the restore's own
        // second. Both copies with earlier stamps go, including the one whose -3 suffix would rank
        // it higher by suffix alone. The name without a stamp stays.
        QCOMPARE(filesIn(databaseFolder()),
                 (QStringList{QStringLiteral("quorvanedb.20261210093005-2.before-restore.fdb"),
                              QStringLiteral("quorvanedb.20261210093005-3.before-restore.fdb"),
                              QStringLiteral("quorvanedb.20261210093005.before-restore.fdb"),
                              QStringLiteral("quorvanedb.fdb"),
                              QStringLiteral("quorvanedb.old.before-restore.fdb")}));
        QVERIFY(dmData->Connection().open());
    }

    // What a backup or restore killed on the way left: the tool's unfinished
    // files go; the copy made for a restore stays only when the swap was made.
    // Each run cut short is said once, with the moment it began: from the
    // file's name, or from when it was written for a name without it.
    void leftoversOfKilledRuns_data() {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("killed before the swap") << false;
        QTest::newRow("killed after the swap") << true;
    }

    void leftoversOfKilledRuns() {
        QFETCH(bool, swapped);
        addCategory(QStringLiteral("Before"));
        dmData->Connection().close();
        const QString folder = databaseFolder() + QLatin1Char('/');
        // A hard link shares the database's inode, as the aside a restore makes before its swap
        // does. The stamp in its name is the moment the run began.
        const QString aside = folder + QStringLiteral(".quorvanedb-20261214080105-Ab12Cd.aside");
        QCOMPARE(::link(QFile::encodeName(databaseFile()), QFile::encodeName(aside)), 0);
        // An unfinished backup file in the backup folder has no stamp in its name. `notes.txt` is
        // an unrelated file that must survive the cleanup.
        QStringList files = {options->BackupLocation + QStringLiteral(".quorvanedb-Ij56Kl.part"),
                             folder + QStringLiteral("notes.txt")};
        if (swapped) {
            const QString fresh = folder + QStringLiteral("fresh.fdb");
            QVERIFY(QFile::copy(databaseFile(), fresh));
            // Renaming a copy over the database path gives the path a new inode. After this, the
            // aside is the only name left for the previous file.
            QVERIFY(::rename(QFile::encodeName(fresh), QFile::encodeName(databaseFile())) == 0);
        } else {
            // Without the swap, a `.restoring` file is left as well. Here the aside still shares
            // the database's inode, so it is only removed.
            files << folder + QStringLiteral(".quorvanedb-20261214080105-Ef34Gh.restoring");
        }
        QVERIFY(QDir().mkpath(options->BackupLocation));
        for (const QString& file : files) {
            QFile leftover(file);
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            // Setting the modification time gives the backup leftover a moment, since its name has
            // none.
            QVERIFY(leftover.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(22, 15)),
                                         QFileDevice::FileModificationTime));
        }
        // The backup leftover is reported first, then the restore. The kept copy is named from the
        // current fixed clock, not from the stamp in the aside's name.
        const QStringList said = backups().RemoveLeftovers();
        QCOMPARE(filesIn(options->BackupLocation), QStringList());
        const QString copy = QStringLiteral("quorvanedb.20261209181500.before-restore.fdb");
        QStringList expected = {QStringLiteral("notes.txt"), QStringLiteral("quorvanedb.fdb")};
        if (swapped)
            expected.insert(1, copy);
        QCOMPARE(filesIn(databaseFolder()), expected);
        const QString restore =
            swapped ? QStringLiteral("The restore of 14 Dec 08:01 was cut short as it ended: the "
                                     "database is the restored one, and the one from before is "
                                     "kept as %1.")
                          .arg(QDir::toNativeSeparators(folder + copy))
                    : QStringLiteral("The restore of 14 Dec 08:01 did not finish; nothing was "
                                     "changed.");
        QCOMPARE(said, (QStringList{QStringLiteral("The backup of 13 Dec 22:15 did not finish; "
                                                   "nothing was changed."),
                                    restore}));
        // A second call finds nothing, so the cleanup can run at every start.
        QCOMPARE(backups().RemoveLeftovers(), QStringList());
        if (swapped)
            QCOMPARE(namesInFile(folder + copy), QStringList{QStringLiteral("Before")});
        QVERIFY(dmData->Connection().open());
        QCOMPARE(categories(), QStringList{QStringLiteral("Before")});
    }

    void aCancelledRestoreChangesNothing_data() {
        QTest::addColumn<bool>("chooseFile");
        QTest::newRow("at the file") << false;
        QTest::newRow("at the question") << true;
    }

    // Cancelling at the file means the chooser returns an empty string. Cancelling at the question
    // means answering no. Only the second shows a message, the question itself.
    void aCancelledRestoreChangesNothing() {
        QFETCH(bool, chooseFile);
        addCategory(QStringLiteral("Before"));
        const QString backup = backUp();
        addCategory(QStringLiteral("After"));
        FileChooserQueue files;
        files.answer(chooseFile ? backup : QString());
        MessageQueue boxes;
        if (chooseFile)
            boxes.answer(NoAnswerButton);
        QVERIFY(!dmData->BackupRestoreExecute(&m_restoreAction));
        QCOMPARE(boxes.texts().size(), chooseFile ? 1 : 0);
        QVERIFY(dmData->Connection().isOpen());
        QCOMPARE(categories(), (QStringList{QStringLiteral("After"), QStringLiteral("Before")}));
        // No copy or unfinished file is left beside the database.
        QCOMPARE(filesIn(databaseFolder()), QStringList{QStringLiteral("quorvanedb.fdb")});
    }

    // Refused before any file is chosen or anything closed.
    void aRestoreIsRefused_data() {
        QTest::addColumn<bool>("timerRuns");
        QTest::addColumn<bool>("otherConnection");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("timer runs") << true << false << ""
                                    << "The project timer is currently active";
        QTest::newRow("name without stamp") << false << false << "mine.fbk"
                                            << "mine.fbk is not a backup";
        QTest::newRow("another connection") << false << true << ""
                                            << "while other people are connected to it: 1 other";
    }

    void aRestoreIsRefused() {
        QFETCH(bool, timerRuns);
        QFETCH(bool, otherConnection);
        QFETCH(QString, name);
        QFETCH(QString, message);
        addCategory(QStringLiteral("Kept"));
        const QString renamed = options->BackupLocation + name;
        if (!name.isEmpty())
            QVERIFY(QFile::rename(backUp(), renamed));
        TimerActive = timerRuns;
        // Someone else's program on the same database.
        QSqlDatabase other =
            DatabaseConnection::embedded(databaseFile()).addTo(QStringLiteral("other"));
        // Closes and removes the second connection even when a `QVERIFY` returns early. Assigning
        // an empty `QSqlDatabase` drops the handle before `removeDatabase`.
        const auto closeOther = qScopeGuard([&other] {
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });
        if (otherConnection)
            QVERIFY(other.open());
        FileChooserQueue files; // no file is asked for while the timer runs or others are on
        if (!name.isEmpty())
            files.answer(renamed);
        MessageQueue boxes;
        boxes.answer(OkButton);
        // Each refusal shows exactly one message and leaves the program's connection open on its
        // rows.
        QVERIFY(!dmData->BackupRestoreExecute(&m_restoreAction));
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().contains(message), qPrintable(boxes.texts().first()));
        QVERIFY(dmData->Connection().isOpen());
        QCOMPARE(categories(), QStringList{QStringLiteral("Kept")});
    }

    // The database file stays the same file, byte for byte, and nothing is
    // left beside it.
    void aDamagedBackupLeavesTheDatabaseAsItWas_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated") << "truncated"
                                   << "Backup incomplete";
        QTest::newRow("text file") << "text"
                                   << "expected backup description record";
        QTest::newRow("another database") << "foreign"
                                          << "no table TIMESHEET";
        QTest::newRow("tool hangs") << "hang"
                                    << "did not finish";
    }

    void aDamagedBackupLeavesTheDatabaseAsItWas() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        addCategory(QStringLiteral("Before"));
        QString backup = backUp();
        addCategory(QStringLiteral("After"));
        // Truncating to half breaks the backup's end. The "text" case overwrites it with plain
        // text. The "foreign" case uses a backup made without `TIMESHEET`, and the remaining case
        // puts a script that sleeps in place of the tool.
        if (damage == QLatin1String("truncated")) {
            QFile file(backup);
            QVERIFY(file.resize(file.size() / 2));
        } else if (damage == QLatin1String("text")) {
            QFile file(backup);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("Not a backup, only named like one.\n");
        } else if (damage == QLatin1String("foreign")) {
            backup = foreignBackup();
        } else {
            fakeTool("sleep 30");
        }
        dmData->Connection().close();
        // The hash and inode are taken after closing the connection. They prove both that the
        // content is unchanged and that the file was not replaced by another one.
        const QByteArray bytes = fileHash(databaseFile());
        const ino_t inode = inodeOf(databaseFile());
        DatabaseBackup restoring = backups();
        // Only the hanging tool is waited out; a busy machine may take seconds over the others.
        if (damage == QLatin1String("hang"))
            restoring.TimeLimitMs = 1500;
        try {
            restoring.Restore(backup);
            QFAIL("the restore was reported made");
        } catch (const EBackupError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QCOMPARE(fileHash(databaseFile()), bytes);
        QCOMPARE(inodeOf(databaseFile()), inode);
        QCOMPARE(filesIn(databaseFolder()), QStringList{QStringLiteral("quorvanedb.fdb")});
        QVERIFY(dmData->Connection().open());
        QCOMPARE(categories(), (QStringList{QStringLiteral("After"), QStringLiteral("Before")}));
    }

    // A backup's tables and columns are checked before it takes the database's
    // place: a column the program does not know but must fill, or one it writes
    // that is missing, is refused in words; what the upgrade adds to an earlier
    // release's file, or a column the program may leave empty, is restored.
    void aRestoreChecksTheBackupsColumns_data() {
        // Each row changes a freshly made database before backing it up. The "earlier release" row
        // removes what later schema work adds.
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("refusal"); // empty: restored
        QTest::newRow("unknown column that must be filled")
            << QStringList{QStringLiteral(
                   "ALTER TABLE TIMESHEET ADD TS_OTHER VARCHAR(10) NOT NULL")}
            << "Its table TIMESHEET has a column TS_OTHER that Quorvane does not know";
        QTest::newRow("missing column")
            << QStringList{QStringLiteral("ALTER TABLE TIMESHEET DROP TS_NOTES")}
            << "Its table TIMESHEET has no column TS_NOTES";
        QTest::newRow("unknown column with a default")
            << QStringList{QStringLiteral(
                   "ALTER TABLE CLIENT ADD CL_OTHER VARCHAR(10) DEFAULT 'x' NOT NULL")}
            << "";
        QTest::newRow("unknown column left empty")
            << QStringList{QStringLiteral("ALTER TABLE PROJECT ADD PR_OTHER INTEGER")} << "";
        QTest::newRow("earlier release")
            << QStringList{QStringLiteral("DROP VIEW EXPENSETAGNAMES"),
                           QStringLiteral("DROP VIEW TIMESHEETTAGNAMES"),
                           QStringLiteral("DROP TABLE EXPENSETAG"),
                           QStringLiteral("DROP TABLE TIMESHEETTAG"),
                           QStringLiteral("DROP TABLE TAGS"),
                           QStringLiteral("DROP TABLE EXPENSES"),
                           QStringLiteral("DROP TABLE TODOLIST"),
                           QStringLiteral("DROP TABLE FILESTORAGE"),
                           QStringLiteral("DROP TABLE TIMERRUN"),
                           QStringLiteral("ALTER TABLE PROJECT DROP PR_CONTACT")}
            << "";
    }

    void aRestoreChecksTheBackupsColumns() {
        QFETCH(QStringList, changes);
        QFETCH(QString, refusal);
        addCategory(QStringLiteral("Before"));
        // On failure `foreignBackup` returns error text instead of a path. The check shows that
        // text.
        const QString backup = foreignBackup(changes);
        QVERIFY2(backup.endsWith(QLatin1String(".fbk")), qPrintable(backup));
        const ino_t inode = inodeOf(databaseFile());
        FileChooserQueue files;
        files.answer(backup);
        MessageQueue boxes;
        boxes.answer(YesButton);
        boxes.answer(OkButton);
        // The command returns true exactly when no refusal is expected.
        QCOMPARE(dmData->BackupRestoreExecute(&m_restoreAction), refusal.isEmpty());
        const QString text = boxes.texts().last();
        QVERIFY(dmData->Connection().isOpen());
        if (!refusal.isEmpty()) {
            QCOMPARE(boxes.shown().last().kind, MessageKind::Error);
            QVERIFY2(text.contains(QLatin1String("The backup holds a database Quorvane cannot "
                                                 "work in. ") +
                                   refusal) &&
                         text.endsWith(QLatin1String("The database was not changed.")),
                     qPrintable(text));
            // A refused restore did not replace the file, and the program's rows are the ones it
            // had.
            QCOMPARE(inodeOf(databaseFile()), inode);
            QCOMPARE(categories(), QStringList{QStringLiteral("Before")});
            return;
        }
        QVERIFY2(text.startsWith(QLatin1String("Database successfully restored.")),
                 qPrintable(text));
        // The restored database is the foreign one, holding only its single row.
        QCOMPARE(categories(), QStringList{QStringLiteral("Restored")});
        // The upgrade made whatever was missing.
        QSqlQuery expenses(dmData->Connection());
        // For the "earlier release" row, `EXPENSES` exists only if the upgrade made it again after
        // the restore.
        QVERIFY(expenses.exec(QStringLiteral("SELECT COUNT(*) FROM EXPENSES")));
    }

    // What the user sees of a damaged backup: the reason, and that nothing changed.
    void aDamagedBackupIsReported() {
        addCategory(QStringLiteral("Before"));
        const QString backup = backUp();
        QFile file(backup);
        QVERIFY(file.resize(file.size() / 2));
        // The spy shows `DatabaseRestored` is not emitted for a failed restore.
        QSignalSpy restored(dmData, &TdmData::DatabaseRestored);
        FileChooserQueue files;
        files.answer(backup);
        MessageQueue boxes;
        boxes.answer(YesButton);
        boxes.answer(OkButton);
        QVERIFY(!dmData->BackupRestoreExecute(&m_restoreAction));
        QCOMPARE(boxes.shown().last().kind, MessageKind::Error);
        const QString text = boxes.texts().last();
        // The message starts with the backup's path, carries the tool's own error line and ends by
        // saying nothing changed.
        QVERIFY2(
            text.startsWith(QStringLiteral("The database could not be restored from ") + backup) &&
                text.contains(QLatin1String("ERROR: Backup incomplete")) &&
                text.endsWith(QLatin1String("The database was not changed.")),
            qPrintable(text));
        QCOMPARE(restored.count(), 0);
        QVERIFY(dmData->Connection().isOpen());
        QCOMPARE(categories(), QStringList{QStringLiteral("Before")});
    }

    // A full disk: the backup says so and leaves nothing; the restore leaves the
    // database file as it was.
    void aFullDisk() {
        addCategory(QStringLiteral("Kept"));
        // A small device to fill up. The database is copied onto it, and a good backup of the
        // normal database is made in the usual folder before the device is filled.
        FullDevice device(4 * 1024 * 1024);
        REQUIRE_FULL_DEVICE(device);
        dmData->Connection().close();
        const QString database = device.path() + QStringLiteral("quorvanedb.fdb");
        QVERIFY(QFile::copy(databaseFile(), database));
        const QString backup = backups().Backup();
        QVERIFY(QDir().mkpath(device.path() + QStringLiteral("backup")));
        device.fill();
        const DatabaseBackup onDevice(DatabaseConnection::embedded(database),
                                      device.path() + QStringLiteral("backup/"));
        try {
            onDevice.Backup();
            QFAIL("a backup was reported made on a full disk");
        } catch (const EBackupError& e) {
            QVERIFY2(e.message().endsWith(QLatin1String("The disk of the backup folder is full.")),
                     qPrintable(e.message()));
        }
        // The hash is taken after the failed backup, so only the restore's effect on the file is
        // compared.
        const QByteArray bytes = fileHash(database); // the tool's backup opened it
        try {
            onDevice.Restore(backup);
            QFAIL("a restore was reported made on a full disk");
        } catch (const EBackupError& e) {
            QVERIFY2(e.message().contains(QLatin1String("No space left on device")),
                     qPrintable(e.message()));
        }
        QCOMPARE(fileHash(database), bytes);
        // Neither failure left a file in the backup folder on the device. After `makeRoom` the
        // device holds only the database, with no hidden files.
        QCOMPARE(filesIn(device.path() + QStringLiteral("backup/")), QStringList());
        device.makeRoom();
        QCOMPARE(QDir(device.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("quorvanedb.fdb")});
        QCOMPARE(namesInFile(database), QStringList{QStringLiteral("Kept")});
        QVERIFY(dmData->Connection().open());
    }

    // Killed at any moment, the restore leaves a database file that opens with
    // all the rows it had or all those of the backup, and a before-restore copy
    // once the start after it cleared up, only when the file was replaced.
    void aKilledRestoreLeavesAWholeDatabase() {
        // Two hundred rows make the backup bigger, so the restore takes long enough for the kill
        // delays to land at different stages.
        for (int i = 0; i < 200; ++i)
            addCategory(QStringLiteral("Backed up %1").arg(i, 3, 10, QLatin1Char('0')));
        const QString backup = backUp();
        const QStringList backedUp = categories();
        addCategory(QStringLiteral("Later"));
        const QStringList later = categories();
        dmData->Connection().close();
        // The victim binary lies next to this test binary. It takes the database and the backup,
        // and prints "restoring" before it starts.
        const QString victimProgram =
            QCoreApplication::applicationDirPath() + QStringLiteral("/restore_victim");
        int replaced = 0;
        for (const int delay : {0, 50, 150, 300, 500, 700, 800, 900, 1000, 1100, 1200}) {
            const ino_t inode = inodeOf(databaseFile());
            QProcess victim;
            victim.start(victimProgram, {databaseFile(), backup});
            // Waiting for that printed line makes each delay count from the start of the restore,
            // not from the process launch.
            QVERIFY(victim.waitForReadyRead(20000));
            QTest::qWait(delay);
            victim.kill(); // SIGKILL, unless it has finished already
            victim.waitForFinished();
            // Told to end, the engine in the tool releases its locks first: that
            // takes seconds on a busy machine, but never longer than this.
            QVERIFY2(!runsWithin(backup, 20000), "the tool outlived the program");
            const QStringList rows = namesInFile(databaseFile());
            // The file must hold either every row it had or every row of the backup, never a mix.
            QVERIFY2(rows == later || rows == backedUp, qPrintable(rows.join(QLatin1Char(','))));
            // The comparison adds 1 for each run that replaced the file.
            replaced += inodeOf(databaseFile()) != inode;
            // Cleanup turns the aside of a finished swap into a copy, and pruning caps the copies
            // at `KeptCopies`. For example, after five replacing runs with `KeptCopies` at 3,
            // three copies remain.
            backups().RemoveLeftovers();
            QCOMPARE(QDir(databaseFolder())
                         .entryList({QStringLiteral("*.before-restore.fdb")}, QDir::Files)
                         .size(),
                     std::min(replaced, DatabaseBackup::KeptCopies));
        }
        // A final run that is never killed must exit with 0, leave the backup's rows and leave no
        // hidden file in the database folder.
        QProcess last;
        last.start(victimProgram, {databaseFile(), backup});
        QVERIFY(last.waitForFinished(60000));
        QCOMPARE(last.exitCode(), 0);
        QCOMPARE(namesInFile(databaseFile()), backedUp);
        QCOMPARE(
            QDir(databaseFolder()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
            QStringList());
        QVERIFY(dmData->Connection().open());
    }
};

// `QTEST_MAIN` builds the application and runs the private slots. The moc include is needed
// because the `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
