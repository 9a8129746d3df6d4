#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "platform/ProgramFolder.h"
#include "support/FullDevice.h"
#include "support/TestProgramFolder.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TimerSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// Runs the statements on the folder's database and closes it again: the
// embedded engine lets one process at a time at the file.
void exec(const QStringList& statements) {
    TProgramOptions programOptions;
    options = &programOptions;
    {
        TdmData data;
        for (const QString& sql : statements) {
            QSqlQuery query(data.Connection());
            if (!query.exec(sql))
                QTest::qFail(qPrintable(sql), __FILE__, __LINE__);
        }
    }
    options = nullptr;
}

int timesheetCount() {
    TProgramOptions programOptions;
    options = &programOptions;
    int count = -1;
    {
        TdmData data;
        QSqlQuery query(data.Connection());
        if (query.exec(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")) && query.next())
            count = query.value(0).toInt();
    }
    options = nullptr;
    return count;
}

} // namespace

class TestTermination : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;
    std::unique_ptr<TestProgramFolder> m_folder;
    TimerSession m_session{false, 0.0};
    const QString m_id = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");

    // A project to time, a start without tips or update check, and a run that
    // a crash left in the recovery file.
    void prepareFolder(const QStringList& damage = {}) {
        m_folder = std::make_unique<TestProgramFolder>();
        exec(QStringList{
                 QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"),
                 QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_STATUS) "
                                "VALUES ('{P}', '{C}', 'Bridge', 60, 'IN PROGRESS')"),
                 QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) "
                                "VALUES ('{CA}', 'Design', 'Y')")} +
             damage);
        {
            TProgramOptions quiet;
            quiet.ShowTips = false;
            quiet.CheckUpdates = false;
            quiet.Save();
        }
        TimerRun run;
        run.projectKey = QStringLiteral("{P}");
        run.clientKey = QStringLiteral("{C}");
        run.categoryKey = QStringLiteral("{CA}");
        run.rate = 60.0;
        m_session.start(run, QDateTime::currentDateTime().addSecs(-600));
        QVERIFY(RunRecoveryFile().put({m_id, m_session.run()}));
    }

    // Starts the program and waits until it says what it was told to.
    void startProgram(QProcess& program, const QString& mode, const QByteArray& says) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        program.setProcessEnvironment(environment);
        program.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/termination_victim"),
            mode.isEmpty() ? QStringList{ProgramFolder()} : QStringList{ProgramFolder(), mode});
        QVERIFY(program.waitForReadyRead(30000));
        QCOMPARE(program.readAllStandardOutput().trimmed(), says);
    }

    // The signal ends the program in order within the time, with the run kept
    // for the next start and no row written; returns what it said on the way.
    // A question left open would hold it for ever; closing the embedded engine
    // took two seconds now and then while another program's engine was busy.
    QString endBySignal(QProcess& program, int signal) {
        constexpr qint64 withinMs = 3500;
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(program.processId()), signal);
        [&] {
            QVERIFY(program.waitForFinished(5000));
            QVERIFY2(clock.elapsed() < withinMs, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            const QList<RunRecoveryEntry> kept = RunRecoveryFile().read().entries;
            QCOMPARE(kept.size(), 1);
            QCOMPARE(kept[0].id, m_id);
            QCOMPARE(timesheetCount(), 0);
        }();
        return QString::fromUtf8(program.readAllStandardError());
    }

private slots:
    void cleanup() { m_folder.reset(); }

    // A logout, a shutdown or a plain kill ends the program at once and in
    // order: no question, the running timer kept for the next start, the
    // database closed.
    void signalEndsTheProgramAndKeepsTheRun_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalEndsTheProgramAndKeepsTheRun() {
        QFETCH(int, signal);
        prepareFolder();
        QProcess program;
        startProgram(program, QString(), "running");
        const QString said = endBySignal(program, signal);
        QVERIFY2(said.contains(QLatin1String("Quorvane is closing its data files.")),
                 qPrintable(said));
        QVERIFY2(!said.contains(QLatin1String("Confirm")) &&
                     !said.contains(QLatin1String("Warning")),
                 qPrintable(said));
        QVERIFY(RunRecoveryFile().read().entries[0].run.currentUtc > m_session.run().startUtc);
    }

    // A question or an error box at the start waits for nobody once a signal came.
    void signalDuringAStartUpDialog_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("damage");
        QTest::newRow("run recovery question") << SIGTERM << QStringList();
        QTest::newRow("start-up error")
            << SIGINT << QStringList{QStringLiteral("ALTER TABLE CATEGORIES DROP CA_NAME")};
    }
    void signalDuringAStartUpDialog() {
        QFETCH(int, signal);
        QFETCH(QStringList, damage);
        prepareFolder(damage);
        QProcess program;
        startProgram(program, QStringLiteral("ask"), "asking");
        endBySignal(program, signal);
    }

    // The question for a missing database waits for nobody once a signal came,
    // and nothing is made: the next start asks again.
    void signalDuringTheDatabaseQuestion() {
        m_folder = std::make_unique<TestProgramFolder>(false);
        QProcess program;
        startProgram(program, QStringLiteral("ask"), "asking");
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFile::exists(m_folder->databasePath()));
        QVERIFY(!QFile::exists(TProgramOptions::FileName()));
    }

    // The run cannot be written as the program ends: that is said on standard
    // error, not in a box that nobody answers, and the database is closed.
    void signalWhenTheRunCannotBeKept() {
        FullDevice device(8 * 1024 * 1024);
        REQUIRE_FULL_DEVICE(device);
        prepareFolder();
        // The program folder moves onto the device, which is full by the signal.
        QVERIFY(QDir().mkpath(device.path() + QStringLiteral("database")));
        for (const QString& name :
             {QStringLiteral("quorvane.xml"), QStringLiteral("timerrecovery.json"),
              QStringLiteral("database/quorvanedb.fdb")})
            QVERIFY(QFile::copy(ProgramFolder() + name, device.path() + name));
        SetProgramFolder(device.path());
        QProcess program;
        startProgram(program, QStringLiteral("boxes"), "running");
        device.fill();
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(5000));
        device.makeRoom();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.contains(QLatin1String("cannot be kept")) &&
                     said.contains(QLatin1String("Quorvane is closing its data files.")),
                 qPrintable(said));
        // The run as the start kept it is there for the next start.
        QCOMPARE(RunRecoveryFile().read().entries.size(), 1);
        QCOMPARE(timesheetCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
