#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "platform/ProgramFolder.h"
#include "support/TestProgramFolder.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TimerSession.h"

#include <QElapsedTimer>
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

private slots:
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
        const TestProgramFolder folder;
        exec({QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"),
              QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_STATUS) "
                             "VALUES ('{P}', '{C}', 'Bridge', 60, 'IN PROGRESS')"),
              QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) "
                             "VALUES ('{CA}', 'Design', 'Y')")});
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
        TimerSession session(false, 0.0);
        session.start(run, QDateTime::currentDateTime().addSecs(-600));
        const QString id = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");
        QVERIFY(RunRecoveryFile().put({id, session.run()}));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/termination_victim"),
                      {ProgramFolder()});
        QVERIFY(program.waitForReadyRead(30000));
        QCOMPARE(program.readAllStandardOutput().trimmed(), QByteArray("running"));
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(5000));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.contains(QLatin1String("Quorvane is closing its data files.")),
                 qPrintable(said));
        QVERIFY2(!said.contains(QLatin1String("Confirm")) &&
                     !said.contains(QLatin1String("Warning")),
                 qPrintable(said));

        const QList<RunRecoveryEntry> kept = RunRecoveryFile().read().entries;
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].id, id);
        QVERIFY(kept[0].run.currentUtc > session.run().startUtc);
        QCOMPARE(timesheetCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
