#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "platform/ProgramFolder.h"
#include "support/TestProgramFolder.h"
#include "timer/RunRecoveryFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

// Runs the statements on the folder's database and closes it again: the
// embedded engine lets one process at a time at the file.
QList<QVariantList> sql(const QString& statement) {
    TProgramOptions programOptions;
    options = &programOptions;
    QList<QVariantList> rows;
    {
        TdmData data;
        QSqlQuery query(data.Connection());
        if (!query.exec(statement))
            QTest::qFail(qPrintable(statement), __FILE__, __LINE__);
        while (query.isSelect() && query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            rows << row;
        }
    }
    options = nullptr;
    return rows;
}

bool alive(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

QByteArray withoutCreationDate(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return QByteArray();
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9+\\-Z']*\\)"));
    return QString::fromLatin1(pdf.readAll()).remove(date).toLatin1();
}

} // namespace

// The program itself, run as a person or a script runs it from a terminal,
// on a program folder of its own, with and without its window open.
class TestProgramProcess : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QProcess> m_window;

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        return environment;
    }

    Ran quorvane(const QStringList& words) {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setWorkingDirectory(ProgramFolder());
        program.start(ProgramFolder() + QStringLiteral("quorvane"), words);
        Ran ran;
        if (!program.waitForFinished(90000)) {
            QTest::qFail(qPrintable(words.join(QLatin1Char(' '))), __FILE__, __LINE__);
            program.kill();
            program.waitForFinished();
            return ran;
        }
        ran.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        ran.out = QString::fromUtf8(program.readAllStandardOutput());
        ran.err = QString::fromUtf8(program.readAllStandardError());
        return ran;
    }
    // Runs a command that must succeed; returns its standard output.
    QString ok(const QStringList& words) {
        const Ran ran = quorvane(words);
        if (ran.status != 0)
            QTest::qFail(qPrintable(words.join(QLatin1Char(' ')) + QStringLiteral(": ") + ran.err),
                         __FILE__, __LINE__);
        return ran.out;
    }

    // The program holding the single-instance lock, if one runs.
    qint64 runningProgram() const {
        QLockFile lock(m_runtime.filePath(QStringLiteral("quorvane.lock")));
        qint64 pid = 0;
        QString host;
        QString application;
        return lock.getLockInfo(&pid, &host, &application) && alive(pid) ? pid : 0;
    }
    bool endsWithin(qint64 pid, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (alive(pid) && clock.elapsed() < ms)
            QTest::qWait(50);
        return !alive(pid);
    }

    int timesheets() {
        return sql(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).value(0).value(0).toInt();
    }
    int runsKept() { return int(RunRecoveryFile().read().entries.size()); }

    // The window, running until the test ends it; it answers once it has started.
    void openWindow(const QStringList& words = {}) {
        m_window = std::make_unique<QProcess>();
        m_window->setProcessEnvironment(environment());
        m_window->start(ProgramFolder() + QStringLiteral("quorvane"), words);
        QVERIFY(m_window->waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (runningProgram() != m_window->processId() || quorvane({"status"}).status != 0) {
            QVERIFY2(clock.elapsed() < 30000, "the window did not start");
            QTest::qWait(100);
        }
    }
    void closeWindow() {
        ::kill(pid_t(m_window->processId()), SIGTERM);
        QVERIFY(m_window->waitForFinished(10000));
        QCOMPARE(m_window->exitCode(), 0);
        m_window.reset();
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        sql(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        sql(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_STATUS) "
                           "VALUES ('{P}', '{C}', 'Bridge', 60, 'IN PROGRESS')"));
        sql(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) "
                           "VALUES ('{CA}', 'Design', 'Y')"));
        {
            TProgramOptions quiet;
            quiet.ShowTips = false;
            quiet.CheckUpdates = false;
            quiet.Save();
        }
        // The program's folder is its executable's: a link to the one built.
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane");
        const QString linked = ProgramFolder() + QStringLiteral("quorvane");
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(linked).constData()) !=
            0)
            QVERIFY(QFile::copy(built, linked));
        QVERIFY(QDir().mkpath(ProgramFolder() + QStringLiteral("reports")));
        for (const QFileInfo& report :
             QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/reports"))
                 .entryInfoList({QStringLiteral("listtimesheets_*.frf")}))
            QVERIFY(QFile::copy(report.filePath(),
                                ProgramFolder() + QStringLiteral("reports/") + report.fileName()));
    }
    void cleanup() {
        if (m_window)
            closeWindow();
        if (const qint64 left = runningProgram()) {
            ::kill(pid_t(left), SIGTERM);
            endsWithin(left, 10000);
        }
        m_folder.reset();
    }

    void exitStatuses_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << "Quorvane Time Tracker Pro 7.0.0\n"
                                 << "";
        QTest::newRow("unknown command") << QStringList{"strat", "Bridge"} << 2 << ""
                                         << "quorvane: no command is named \"strat\"; did you "
                                            "mean \"start\"?\nTry \"quorvane help\".\n";
        QTest::newRow("bad option") << QStringList{"stop", "--now"} << 2 << ""
                                    << "quorvane stop: stop has no option --now\nTry \"quorvane "
                                       "help stop\".\n";
        QTest::newRow("unknown option, no window")
            << QStringList{"--bogus"} << 2 << ""
            << "quorvane: unknown option --bogus\nTry \"quorvane help\".\n";
        QTest::newRow("status alone") << QStringList{"status"} << 0 << "No timer is running.\n"
                                      << "";
        QTest::newRow("unknown project")
            << QStringList{"start", "Bridges"} << 1 << ""
            << "quorvane start: no project is named \"Bridges\"; did you mean \"Bridge\"?\n";
        // Neither opens a window nor a database.
        QTest::newRow("database not given")
            << QStringList{"--database"} << 2 << ""
            << "quorvane: --database needs the database: a file, its folder, or "
               "host[/port]:path on a server\nTry \"quorvane help\".\n";
        QTest::newRow("server without its database")
            << QStringList{"projects", "--database", "office:"} << 2 << ""
            << "quorvane: --database office: names no database on the server office: give its "
               "path or alias after the colon\nTry \"quorvane help\".\n";
    }
    void exitStatuses() {
        QFETCH(QStringList, words);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Ran ran = quorvane(words);
        QCOMPARE(ran.err, err);
        QCOMPARE(ran.out, out);
        QCOMPARE(ran.status, status);
        // A command that ran no timer leaves no program behind.
        QVERIFY(endsWithin(runningProgram(), 5000));
    }

    // --where tells the folders in use: everything beside a program folder of
    // its own, the person's XDG folders for a program installed beside
    // share/quorvane, as the package puts it.
    void whereTellsTheFolders() {
        QCOMPARE(ok({"--where"}).section(QLatin1Char('\n'), 0, 1),
                 "Program folder: " + ProgramFolder() + " (keeps everything)\n" +
                     "Options:        " + ProgramFolder() + "quorvane.xml");

        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("usr/bin/"));
        const QString share = root.filePath(QStringLiteral("usr/share/quorvane/"));
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(share));
        QVERIFY(QFile::copy(ProgramFolder() + QStringLiteral("quorvane"),
                            bin + QStringLiteral("quorvane")));
        QProcess program;
        QProcessEnvironment installed = environment();
        installed.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        installed.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         root.filePath(QStringLiteral("config")));
        installed.remove(QStringLiteral("XDG_DATA_HOME"));
        installed.remove(QStringLiteral("FIREBIRD_LOCK"));
        program.setProcessEnvironment(installed);
        program.start(bin + QStringLiteral("quorvane"), {QStringLiteral("--where")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QString data = root.filePath(QStringLiteral("home/.local/share/quorvane/"));
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
                 "Program folder: " + bin + " (installed)\n" + "Options:        " +
                     root.filePath(QStringLiteral("config/quorvane/")) + "quorvane.xml\n" +
                     "Data:           " + data + "\n" + "Database:       " + data +
                     "database/quorvanedb.fdb\n" + "Backups:        " + data + "backup/\n" +
                     "Report files:   " + data + "reports/ (own copies first), " + share +
                     "reports/\n" + "Manual:         " + share + "manual/\n" +
                     "Engine locks:   " + m_runtime.path() + "/quorvane-firebird\n");
    }

    // Help names every command, each of which has help of its own.
    void helpTellsEveryCommand() {
        const QString help = ok({"--help"});
        const QStringList commands{
            "start",  "stop",   "pause",   "resume", "status",  "projects", "categories", "add",
            "report", "export", "invoice", "backup", "restore", "version",  "where",      "help"};
        for (const QString& command : commands) {
            QVERIFY2(help.contains(QStringLiteral("\n  ") + command), qPrintable(command));
            QVERIFY(
                ok({command, "--help"}).startsWith(QStringLiteral("Usage: quorvane ") + command));
        }
    }

    // With no program running the timer's commands start it hidden; it keeps
    // the run, and ends once the run is stopped.
    void timerWithoutTheWindow() {
        QCOMPARE(ok({"start", "bridge", "--category", "Design", "--notes", "Piers"}).left(22),
                 QStringLiteral("Started Bridge (Acme),"));
        const qint64 program = runningProgram();
        QVERIFY(program > 0);
        QCOMPARE(runsKept(), 1);
        const QJsonObject status =
            QJsonDocument::fromJson(ok({"status", "--json"}).toUtf8()).object();
        QCOMPARE(status.value(QStringLiteral("running")).toBool(), true);
        QCOMPARE(status.value(QStringLiteral("notes")).toString(), QStringLiteral("Piers"));
        ok({"pause"});
        ok({"resume"});
        QVERIFY(ok({"stop"}).startsWith(QLatin1String("Stopped Bridge (Acme): ")));
        QVERIFY(endsWithin(program, 10000));
        QCOMPARE(runsKept(), 0);
        QCOMPARE(timesheets(), 1);
    }

    // A kill of the hidden program loses no run: the next command times it
    // again, the time it was down counted as a pause, and stops it.
    void killedProgramsRunIsRecovered() {
        ok({"start", "Bridge", "--category", "Design"});
        ::kill(pid_t(runningProgram()), SIGKILL);
        QVERIFY(endsWithin(runningProgram(), 5000));
        QVERIFY(ok({"status"})
                    .contains(QLatin1String("Left when Quorvane ended unexpectedly: "
                                            "Bridge (Acme)")));
        QVERIFY(ok({"stop"}).startsWith(QLatin1String("Stopped Bridge (Acme): ")));
        QVERIFY(endsWithin(runningProgram(), 10000));
        QCOMPARE(runsKept(), 0);
        QCOMPARE(timesheets(), 1);
    }

    // With the window open every command goes through it: one program, one
    // run, and lists read while the database is the window's.
    void commandsGoThroughTheOpenWindow() {
        openWindow();
        ok({"start", "Bridge", "--category", "Design"});
        QCOMPARE(runningProgram(), m_window->processId());
        QCOMPARE(runsKept(), 1);
        // A second start of the window brings up the first.
        QCOMPARE(quorvane({}).status, 0);
        QVERIFY(ok({"projects"}).startsWith(QLatin1String("Bridge\tAcme")));
        ok({"stop"});
        const QJsonArray rows =
            QJsonDocument::fromJson(ok({"export", "timesheets", "--json"}).toUtf8()).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(m_window->state(), QProcess::Running);
        closeWindow();
        QCOMPARE(runsKept(), 0);
        QCOMPARE(timesheets(), 1);
    }

    // With the window open every command goes through it, and what the
    // program finds only while it carries a command out is told as the
    // command-line process tells its own: a wrong value exits 2 with the help
    // line, a refusal, an error or a warning 1, and nothing said ends in 0. A
    // row the database refuses on every try ends the stop all the same.
    void exitStatusesThroughTheWindow() {
        sql(QStringLiteral("CREATE EXCEPTION E_REFUSED 'the test refuses this row'"));
        sql(QStringLiteral("CREATE TRIGGER T_REFUSED FOR TIMESHEET BEFORE INSERT AS BEGIN "
                           "IF (NEW.TS_PR = '{R}') THEN EXCEPTION E_REFUSED; END"));
        sql(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_STATUS) "
                           "VALUES ('{R}', '{C}', 'Refused', 60, 'IN PROGRESS')"));
        openWindow();
        const QString answeredNo = QStringLiteral("(Answered no; --yes answers yes.)");
        const QString agreedEnough = QStringLiteral("(Answered no: --yes answered yes 3 times");
        const struct {
            const char* words;
            int status;
            const char* errStart; // the first line of standard error
            QString errHas;       // and a line further on
        } cases[] = {
            {"strat Bridge", 2, "quorvane: no command is named \"strat\"",
             "Try \"quorvane help\"."},
            {"stop --now", 2, "quorvane stop: stop has no option --now",
             "Try \"quorvane help stop\"."},
            {"status", 0, "", ""},
            {"start Bridges", 1, "quorvane start: no project is named \"Bridges\"", ""},
            {"add Bridge --category Design --start 25:99 --duration 1:00", 2,
             "quorvane add: ", "Try \"quorvane help add\"."},
            {"export timesheets --from 2026-02-30", 2,
             "quorvane export: ", "Try \"quorvane help export\"."},
            {"stop", 1, "quorvane stop: no timer is running", ""},
            {"start Refused --category Design", 0, "", ""},
            {"stop", 1, "The timesheet of this run could not be written", answeredNo},
            {"start Refused --category Design", 0, "", ""},
            {"stop --yes", 1, "The timesheet of this run could not be written", agreedEnough},
        };
        for (const auto& c : cases) {
            const QStringList words = QString::fromLatin1(c.words).split(QLatin1Char(' '));
            QElapsedTimer took;
            took.start();
            const Ran ran = quorvane(words);
            const QByteArray said = QByteArray(c.words) + " -> " + QByteArray::number(ran.status) +
                                    ":\n" + ran.err.toUtf8();
            QVERIFY2(took.elapsed() < 30000, said.constData());
            QVERIFY2(ran.status == c.status, said.constData());
            // A null text starts with nothing, not even with "".
            QVERIFY2(ran.err.left(qstrlen(c.errStart)) == QLatin1String(c.errStart),
                     said.constData());
            QVERIFY2(ran.err.contains(c.errHas), said.constData());
            QVERIFY2(ran.err.isEmpty() == (ran.status == 0), said.constData());
            QCOMPARE(m_window->state(), QProcess::Running);
        }
        // Two runs of Refused wait in the window, which keeps them at a close.
        QCOMPARE(runsKept(), 2);
        m_window->kill();
        QVERIFY(m_window->waitForFinished(10000));
        m_window.reset();
    }

    // --database opens another database for this run alone: the window and
    // the commands work on it, the options file is not touched. Commands
    // given one never go to a window open on another, and the timer, which
    // lives in the window, takes none.
    void aDatabaseGivenAtStartIsThisRunsAlone() {
        const QString other = ProgramFolder() + QStringLiteral("other/");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::copy(m_folder->databasePath(), other + QStringLiteral("quorvanedb.fdb")));
        SetStartDatabase(other);
        sql(QStringLiteral("UPDATE PROJECT SET PR_NAME = 'Tunnel'"));
        SetStartDatabase(QString());
        QFile optionsFile(TProgramOptions::FileName());
        QVERIFY(optionsFile.open(QIODevice::ReadOnly));
        const QByteArray optionsBefore = optionsFile.readAll();
        optionsFile.close();

        QVERIFY(ok({"--database", other, "projects"}).startsWith(QLatin1String("Tunnel\tAcme")));
        openWindow({"--database", other});
        QVERIFY(ok({"projects"}).startsWith(QLatin1String("Tunnel\tAcme")));
        const Ran elsewhere = quorvane({"projects", "--database=" + ProgramFolder()});
        QCOMPARE(elsewhere.status, 1);
        QVERIFY2(elsewhere.err.contains(QLatin1String("Quorvane is running on a database of its "
                                                      "own")),
                 qPrintable(elsewhere.err));
        QCOMPARE(quorvane({"--database", other, "start", "Tunnel"}).status, 2);
        QCOMPARE(runsKept(), 0);
        closeWindow();

        QVERIFY(ok({"projects"}).startsWith(QLatin1String("Bridge\tAcme")));
        QVERIFY(optionsFile.open(QIODevice::ReadOnly));
        QCOMPARE(optionsFile.readAll(), optionsBefore);
    }

    // The report made through the window is the report made alone.
    void reportThroughTheWindowEqualsOneMadeAlone() {
        ok({"add", "Bridge", "--category", "Design", "--start", "2024-05-02 09:00", "--duration",
            "2:15", "--notes", "Piers"});
        const QStringList report{"report", "--client",   "Acme",    "--from", "2024-05-01",
                                 "--to",   "2024-05-31", "--paper", "a4",     "--out"};
        ok(report + QStringList{"alone.pdf"});
        openWindow();
        ok(report + QStringList{"window.pdf"});
        closeWindow();
        const QByteArray alone = withoutCreationDate(ProgramFolder() + QStringLiteral("alone.pdf"));
        QVERIFY(alone.startsWith("%PDF"));
        QCOMPARE(withoutCreationDate(ProgramFolder() + QStringLiteral("window.pdf")), alone);
    }
};

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_programprocess.moc"
