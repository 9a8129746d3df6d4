#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "dataset/DatabaseConnection.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QAction>
#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <memory>

// Backup and restore of a database on the test server (scripts/test-server.sh):
// through the server's service manager, with the backup files on this computer.
class TestServerBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    QAction m_backupAction;
    QAction m_restoreAction;

    static void addCategory(const QString& name) {
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('%1', '%1')")
                          .arg(name));
    }
    static QStringList categories() {
        return TestSql::column(QStringLiteral("SELECT CA_NAME FROM CATEGORIES ORDER BY CA_NAME"));
    }
    static QStringList backups() {
        return QDir(options->BackupLocation).entryList({QStringLiteral("*.fbk")}, QDir::Files);
    }

private slots:
    void init() {
        if (TestProgramFolder::serverFolder().isEmpty())
            QSKIP("Needs the test server (scripts/test-server.sh).");
        m_program = std::make_unique<ProgramFixture>();
        m_backupAction.setObjectName(QStringLiteral("BackupAction"));
        m_restoreAction.setObjectName(QStringLiteral("RestoreAction"));
    }

    void cleanup() { m_program.reset(); }

    // The backup is a file in this computer's backup folder; the restore brings
    // its rows back and keeps a backup of the database as it was.
    void backupAndRestoreThroughTheServer() {
        addCategory(QStringLiteral("Before"));
        {
            MessageQueue boxes;
            boxes.answer(OkButton);
            QVERIFY(dmData->BackupRestoreExecute(&m_backupAction));
        }
        QCOMPARE(backups().size(), 1);
        const QString backup = options->BackupLocation + backups().first();
        QVERIFY(QFileInfo(backup).size() > 0);
        addCategory(QStringLiteral("After"));
        QTest::qWait(1100); // the kept backup gets a stamp of its own
        FileChooserQueue files;
        files.answer(backup);
        MessageQueue boxes;
        boxes.answer(YesButton);
        boxes.answer(OkButton);
        QVERIFY(dmData->BackupRestoreExecute(&m_restoreAction));
        QVERIFY2(boxes.texts().last().contains(QLatin1String("successfully restored")),
                 qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        QVERIFY(dmData->Connection().isOpen());
        QCOMPARE(categories(), QStringList{QStringLiteral("Before")});
        QCOMPARE(backups().size(), 2);
    }

    // Someone else connected: refused, saying how many, with nothing asked.
    void aRestoreWaitsForEveryoneElse() {
        addCategory(QStringLiteral("Kept"));
        DatabaseConnection database = m_program->folder().database();
        QSqlDatabase other = database.addTo(QStringLiteral("other"));
        const auto closeOther = qScopeGuard([&other] {
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });
        QVERIFY(other.open());
        MessageQueue boxes;
        boxes.answer(OkButton);
        QVERIFY(!dmData->BackupRestoreExecute(&m_restoreAction));
        QVERIFY2(boxes.texts().first().contains(QLatin1String("1 other connection")),
                 qPrintable(boxes.texts().first()));
        QCOMPARE(categories(), QStringList{QStringLiteral("Kept")});
    }
};

QTEST_MAIN(TestServerBackup)
#include "tst_serverbackup.moc"
