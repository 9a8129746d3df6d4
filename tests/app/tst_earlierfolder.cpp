/*
 * Tests the first start of an installed program when an earlier program folder exists. init builds
 * that earlier folder inside a temporary directory, with options, a database, a timer recovery
 * file, mainform.xml and a symlink in home/.local/bin. It then sets non-portable installed
 * folders. Each test answers the offer dialog through ModalQueue and inspects where files and
 * stored folder options end up.
 */
#include "app/EarlierFolderOffer.h"
#include "base/StoredOptions.h"
#include "base/TProgramOptions.h"
#include "platform/FolderChoice.h"
#include "platform/ProgramFolder.h"
#include "platform/RunFolders.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The first start of an installed program for a person who ran a program
// folder before: its database moved or kept, its options brought along.
class TestEarlierFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The earlier program folder, with a trailing slash so names can be appended.
    QString m_earlier;
    ProgramFolders m_folders;
    FolderFacts m_facts;

    // Every path lies inside the temporary directory, which is removed in cleanup.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A symlink that starts the earlier program from the terminal.
    QString link() const { return path(QStringLiteral("home/.local/bin/quorvane")); }
    QString earlierDatabase() const {
        return m_earlier + QStringLiteral("database/quorvanedb.fdb");
    }
    QString newDatabase() const {
        return m_folders.data + QStringLiteral("database/quorvanedb.fdb");
    }

    static void write(const QString& file, const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& file) {
        QFile f(file);
        // A missing file reads as "(missing)", so a failed QCOMPARE shows that instead of an empty
        // text.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    // The dialog's buttons pressed in turn; the database it names each time.
    void answer(ModalQueue& dialogs, const QStringList& buttons, QStringList& named) {
        // One handler is queued per button; each dialog shown takes the next one.
        for (const QString& button : buttons)
            dialogs.add([button, &named](QDialog& dialog) {
                // Records the EarlierDatabase label before clicking, so a test can check which
                // database was offered.
                named << dialog.findChild<QLabel*>(QStringLiteral("EarlierDatabase"))->text();
                dialog.findChild<QAbstractButton*>(button)->click();
            });
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_earlier = path(QStringLiteral("build/bin/"));
        // The earlier folder as its program left it.
        SetProgramFolder(m_earlier);
        // The options are saved while the earlier folder is the program folder.
        TProgramOptions().Save();
        write(earlierDatabase(), "the earlier database");
        write(m_earlier + QStringLiteral("timerrecovery.json"), "a run being timed");
        write(m_earlier + QStringLiteral("mainform.xml"), "<Configuration/>");
        write(m_earlier + QStringLiteral("quorvane"), "");
        QVERIFY(QDir().mkpath(path(QStringLiteral("home/.local/bin"))));
        QVERIFY(QFile::link(m_earlier + QStringLiteral("quorvane"), link()));

        // The installed layout: program, settings, data and shared folders are separate.
        m_folders.portable = false;
        m_folders.program = path(QStringLiteral("usr/bin/"));
        m_folders.settings = path(QStringLiteral("home/.config/quorvane/"));
        m_folders.data = path(QStringLiteral("home/.local/share/quorvane/"));
        m_folders.shared = path(QStringLiteral("usr/share/quorvane/"));
        SetFolders(m_folders);
        m_facts.programFolder = m_folders.program;
        m_facts.home = path(QStringLiteral("home"));
    }
    void cleanup() {
        SetProgramFolder(QString());
        m_dir.reset();
    }

    void offer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("carriesOn");
        QTest::addColumn<QString>("database"); // the one the options name: new, earlier or none
        // Moving, keeping or starting without the database carries on; Quit does not. Only Move
        // and Keep bring the options along.
        QTest::newRow("move here") << "MoveButton" << true << "new";
        QTest::newRow("keep using it there") << "KeepButton" << true << "earlier";
        QTest::newRow("start without it") << "StartWithoutButton" << true << QString();
        QTest::newRow("quit") << "QuitButton" << false << QString();
    }
    void offer() {
        QFETCH(QString, button);
        QFETCH(QString, database);
        ModalQueue dialogs;
        QStringList named;
        answer(dialogs, {button}, named);
        // QTEST compares the return value with this row's carriesOn column.
        QTEST(OfferEarlierFolder(m_facts, nullptr), "carriesOn");
        // The dialog must be shown exactly once, naming the earlier database with native
        // separators.
        QCOMPARE(named, QStringList{QDir::toNativeSeparators(earlierDatabase())});

        // Options are written only when a database was chosen, whether moved or kept.
        const bool brought = !database.isEmpty();
        QCOMPARE(QFile::exists(TProgramOptions::FileName()), brought);
        // Its program no longer starts from the menu or the terminal.
        QCOMPARE(QFileInfo(link()).isSymLink(), !brought);
        // For "start without" and Quit, the earlier database stays untouched and no data folder
        // content is created.
        if (!brought) {
            QCOMPARE(read(earlierDatabase()), QByteArray("the earlier database"));
            QVERIFY(QDir(m_folders.data).isEmpty());
            return;
        }
        using Option = StoredOptions::Folder;
        // Reads back the data and backup folders stored in the new settings.
        const QString dataLocation =
            StoredOptions::FolderIn(m_folders.settings, m_folders.data, Option::Data);
        const QString backups =
            StoredOptions::FolderIn(m_folders.settings, m_folders.data, Option::Backup);
        // Move: the folders point into the new data folder, and the database is copied there.
        if (database == QLatin1String("new")) {
            QCOMPARE(dataLocation, m_folders.data + QStringLiteral("database/"));
            QCOMPARE(backups, m_folders.data + QStringLiteral("backup/"));
            QCOMPARE(read(newDatabase()), QByteArray("the earlier database"));
            // Left behind under a name its program does not open.
            QVERIFY(!QFile::exists(earlierDatabase()));
            QCOMPARE(read(earlierDatabase() + QStringLiteral(".moved")),
                     QByteArray("the earlier database"));
        } else {
            QCOMPARE(dataLocation, m_earlier + QStringLiteral("database/"));
            QCOMPARE(backups, m_earlier + QStringLiteral("backup/"));
            QCOMPARE(read(earlierDatabase()), QByteArray("the earlier database"));
            QVERIFY(!QFile::exists(newDatabase()));
        }
        // The window layout file is brought into the settings folder in both cases.
        QCOMPARE(read(m_folders.settings + QStringLiteral("mainform.xml")),
                 QByteArray("<Configuration/>"));
        // The run being timed is in one place only, the one the program reads.
        QCOMPARE(read(m_folders.data + QStringLiteral("timerrecovery.json")),
                 QByteArray("a run being timed"));
        // The earlier recovery file is removed, so a timed run cannot be recovered twice.
        QVERIFY(!QFile::exists(m_earlier + QStringLiteral("timerrecovery.json")));
    }

    // A database already in the person's folder is never written over: they are
    // told, asked again, and nothing of either database is lost.
    void moveRefusedOverAnExistingDatabase() {
        // A database already exists where Move would put it.
        write(newDatabase(), "a database of its own");
        ModalQueue dialogs;
        QStringList named;
        // Move is tried first and refused, then the second dialog is answered with Quit.
        answer(dialogs, {QStringLiteral("MoveButton"), QStringLiteral("QuitButton")}, named);
        MessageQueue messages;
        // The OK button closes the message saying the database exists already.
        messages.answer(OkButton);
        QVERIFY(!OfferEarlierFolder(m_facts, nullptr));
        // Two dialogs show that the refusal led back to the question.
        QCOMPARE(named.size(), 2);
        // value(0) gives an empty string when no message was shown, so the check fails instead of
        // reading past the list.
        QVERIFY2(messages.texts().value(0).contains(QLatin1String("exists already")),
                 qPrintable(messages.texts().value(0)));
        QCOMPARE(read(newDatabase()), QByteArray("a database of its own"));
        QCOMPARE(read(earlierDatabase()), QByteArray("the earlier database"));
        // The next start asks again.
        QVERIFY(!QFile::exists(TProgramOptions::FileName()));
        QVERIFY(QFileInfo(link()).isSymLink());
    }

    // A portable program, or a later start, asks nothing.
    void noQuestion() {
        // Saved options stand for a later start, so no question is asked.
        TProgramOptions().Save();
        QVERIFY(OfferEarlierFolder(m_facts, nullptr));
        QVERIFY(QFile::remove(TProgramOptions::FileName()));
        // After those options are removed, a different program folder is set and the offer still
        // returns true.
        SetProgramFolder(path(QStringLiteral("copy/")));
        QVERIFY(OfferEarlierFolder(m_facts, nullptr));
        // The earlier database is left as it was.
        QCOMPARE(read(earlierDatabase()), QByteArray("the earlier database"));
    }
};

QTEST_MAIN(TestEarlierFolder)
#include "tst_earlierfolder.moc"
