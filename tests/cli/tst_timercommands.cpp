/*
 * Drives the timer's command-line commands (start, pause, resume, stop, status) against a real
 * timer page on a test database, with the clock held fixed and moved only by hand. Before each
 * test, init fixes the clock at 09:00 on one set day, builds a fresh database with two Acme
 * projects and a Design category, then builds the page. Commands go through CommandRunner with the
 * page as their context, so they act on its timer. Results are read back from the command output,
 * the status JSON, the recovery file and the TIMESHEET table. One test drops the page and runs
 * status with an empty context, so it reads only what the recovery file holds.
 */
#include "base/TProgramOptions.h"
#include "cli/CommandRunner.h"
#include "platform/Clock.h"
#include "support/TestSql.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TProjectTimerFrame.h"
#include "timer/TimerSession.h"
#include "timer/TimerTestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The day is fixed so that expected texts such as "2026-05-04T09:10:00" and "4 May 2026" can be
// written out in full.
QDateTime at(int hour, int minute) {
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute));
}

// Stored durations come back as date-time values; they are turned into milliseconds and divided by
// 60000, which truncates: 1800000 ms gives 30.
int minutesOf(const QVariant& length) {
    return int(DateTime::toMSecs(DateTime::fromQDateTime(length.toDateTime())) / 60000);
}

} // namespace

// The timer's commands as the running program carries them out on its page.
class TestTimerCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;
    std::unique_ptr<TProjectTimerFrame> m_page;

    // Runs with "/" as the directory and does not check the status, so tests that expect a
    // failure, or that only read JSON, call this directly.
    CommandOutput run(const QStringList& words) {
        return CommandRunner::Run(words, QStringLiteral("/"), CommandContext{m_page.get()});
    }
    // Runs the command and expects it to succeed; returns its standard output.
    QString ok(const QStringList& words) {
        const CommandOutput output = run(words);
        // qFail records the failure with the command line and its error text; the output is still
        // returned to the caller.
        if (output.status() != CommandOutput::Success)
            QTest::qFail(
                qPrintable(words.join(QLatin1Char(' ')) + QStringLiteral(": ") + output.err()),
                __FILE__, __LINE__);
        return QString::fromUtf8(output.out());
    }
    // Counts the entries in the recovery file. A run has one entry while it is timed, and none
    // once it is stopped.
    int runsKept() { return int(RunRecoveryFile().read().entries.size()); }

private slots:
    void init() {
        // The clock is fixed before the page exists, so a start made right after init reports
        // 09:00:00.
        Clock::setFixed(at(9, 0));
        m_db = std::make_unique<TimerTestDatabase>();
        // A rate of 60 gives the amount checked later: 30 worked minutes are half an hour, and 0.5
        // × 60 = 30.0; the paused minutes are not charged.
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Bridge"), 60);
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Website"), 50);
        TimerTestDatabase::addCategory(QStringLiteral("{CA1}"), QStringLiteral("Design"));
        m_page = std::make_unique<TProjectTimerFrame>();
    }
    // The page is destroyed before the database it uses, and the clock is handed back to system
    // time for the next test.
    void cleanup() {
        m_page.reset();
        m_db.reset();
        Clock::useSystemTime();
    }

    // One run from start to stop: its pause counted in whole minutes, the
    // status telling the time worked and paused, one recovery entry while it
    // runs and one timesheet row after.
    void runFromStartToStop() {
        // Lower-case "bridge" and "design" are accepted, and the reply gives the names as they are
        // stored.
        QCOMPARE(ok({"start", "bridge", "--category", "design", "--notes", "Piers"}),
                 QStringLiteral("Started Bridge (Acme), Design, at 09:00:00.\n"));
        QVERIFY(m_page->Timer->isActive());
        QCOMPARE(runsKept(), 1);
        Clock::advance(10 * 60000);
        ok({"pause"});
        Clock::advance(5 * 60000);
        const QJsonObject status =
            QJsonDocument::fromJson(run({"status", "--json"}).out()).object();
        QCOMPARE(status.value(QStringLiteral("running")).toBool(), true);
        QCOMPARE(status.value(QStringLiteral("project")).toString(), QStringLiteral("Bridge"));
        QCOMPARE(status.value(QStringLiteral("category")).toString(), QStringLiteral("Design"));
        // Elapsed time leaves out the pause: 10 minutes worked, then 5 paused, in ISO 8601
        // duration form.
        QCOMPARE(status.value(QStringLiteral("elapsed")).toString(), QStringLiteral("PT10M"));
        QCOMPARE(status.value(QStringLiteral("paused")).toString(), QStringLiteral("PT5M"));
        // The pause began at 09:00 + 10 minutes = 09:10:00. Only the prefix is checked, so
        // anything written after the seconds is left open.
        QVERIFY(status.value(QStringLiteral("pausedSince"))
                    .toString()
                    .startsWith(QLatin1String("2026-05-04T09:10:00")));
        ok({"resume"});
        Clock::advance(20 * 60000);
        // Worked time is 10 minutes + 20 minutes = 30; paused time stays at 5.
        QCOMPARE(ok({"stop", "--notes", "Railings"}),
                 QStringLiteral("Stopped Bridge (Acme): 00:30:00 worked, 00:05:00 paused.\n"));
        QVERIFY(!m_page->Timer->isActive());
        QCOMPARE(runsKept(), 0);
        const QList<QVariantList> rows = TestSql::rows(
            QStringLiteral("SELECT TS_DURATION, TS_PAUSE, TS_NOTES, TS_AMOUNT FROM TIMESHEET"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(minutesOf(rows[0][0]), 30);
        QCOMPARE(minutesOf(rows[0][1]), 5);
        // The notes given at start and at stop are joined by CR LF in the row.
        QCOMPARE(rows[0][2].toString(), QStringLiteral("Piers\r\nRailings"));
        QCOMPARE(rows[0][3].toDouble(), 30.0);
        QCOMPARE(ok({"status"}), QStringLiteral("No timer is running.\n"));
    }

    // A run paused within its first minute was paused after it started, not
    // at the minute before.
    void pausedSinceNeverBeforeTheStart() {
        // The run starts at 09:00:20 and is paused at 09:00:30. Comparing the two values as
        // strings orders them correctly only because both share one format.
        Clock::setFixed(at(9, 0).addSecs(20));
        ok({"start", "Bridge", "--category", "Design"});
        Clock::advance(10000);
        ok({"pause"});
        const QJsonObject status =
            QJsonDocument::fromJson(run({"status", "--json"}).out()).object();
        QVERIFY2(status.value(QStringLiteral("pausedSince")).toString() >=
                     status.value(QStringLiteral("start")).toString(),
                 qPrintable(QJsonDocument(status).toJson()));
    }

    // The computer's clock set back during a run: status and stop tell the
    // time that passed, as the row stores it, not a run of nothing.
    void aClockSetBackTellsTheTimeThatPassed() {
        ok({"start", "Bridge", "--category", "Design"});
        Clock::advance(60000);
        // The wall clock now reads 08:51, and after the next minute 08:52, which is eight minutes
        // before the start. Only the two minutes that actually passed are expected.
        Clock::setBy(-10 * 60000);
        Clock::advance(60000);
        const QJsonObject status =
            QJsonDocument::fromJson(run({"status", "--json"}).out()).object();
        QCOMPARE(status.value(QStringLiteral("elapsed")).toString(), QStringLiteral("PT2M"));
        QCOMPARE(ok({"stop"}),
                 QStringLiteral("Stopped Bridge (Acme): 00:02:00 worked, 00:00:00 paused.\n"));
        QCOMPARE(minutesOf(TestSql::value(QStringLiteral("SELECT TS_DURATION FROM TIMESHEET"))), 2);
    }

    // A stop while paused ends the pause at the stop.
    void stopEndsAPause() {
        ok({"start", "Website", "--category", "Design"});
        Clock::advance(10 * 60000);
        ok({"pause"});
        // The stop comes 17 minutes in: 10 minutes worked and 7 paused, with the pause closed at
        // the stop.
        Clock::advance(7 * 60000);
        ok({"stop"});
        const QList<QVariantList> rows =
            TestSql::rows(QStringLiteral("SELECT TS_DURATION, TS_PAUSE FROM TIMESHEET"));
        QCOMPARE(minutesOf(rows[0][0]), 10);
        QCOMPARE(minutesOf(rows[0][1]), 7);
    }

    // The page's own rules refuse, in its own words where it has some.
    void refusals_data() {
        QTest::addColumn<QList<QStringList>>("before");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        // These start words are reused as a setup step by several rows below.
        const QStringList start{"start", "Bridge", "--category", "Design"};
        QTest::newRow("stop with none") << QList<QStringList>{} << QStringList{"stop"}
                                        << "quorvane stop: no timer is running\n";
        QTest::newRow("pause with none") << QList<QStringList>{} << QStringList{"pause"}
                                         << "quorvane pause: no timer is running\n";
        QTest::newRow("second start")
            << QList<QStringList>{start} << QStringList{"start", "Website"}
            << "quorvane start: the timer runs already, for Bridge (Acme) since 09:00:00; stop "
               "it first\n";
        QTest::newRow("pause twice") << QList<QStringList>{start, {"pause"}} << QStringList{"pause"}
                                     << "quorvane pause: the timer is paused already\n";
        QTest::newRow("resume unpaused") << QList<QStringList>{start} << QStringList{"resume"}
                                         << "quorvane resume: the timer is not paused\n";
        // This refusal comes in the page's own words, without the "quorvane start:" prefix.
        QTest::newRow("no category")
            << QList<QStringList>{} << QStringList{"start", "Bridge"}
            << "Unable to start the task timer because there is no task category\nspecified. "
               "Please select one from the drop down list.\n";
        // A misspelt project name is refused with the closest existing name suggested.
        QTest::newRow("unknown project")
            << QList<QStringList>{} << QStringList{"start", "Brige", "--category", "Design"}
            << "quorvane start: no project is named \"Brige\"; did you mean \"Bridge\"?\n";
    }
    void refusals() {
        QFETCH(QList<QStringList>, before);
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        for (const QStringList& earlier : before)
            ok(earlier);
        const CommandOutput output = run(words);
        QCOMPARE(output.status(), CommandOutput::Failure);
        QCOMPARE(output.err(), message);
    }

    // With the reminder on, a run without notes stops only when the command says yes.
    void notesReminderIsAnsweredByYes() {
        // The option is global; it is set back at the end so that other tests run without the
        // reminder.
        options->NotesReminder = true;
        ok({"start", "Bridge", "--category", "Design"});
        // A plain stop answers the question with no, so the command fails and the timer keeps
        // running.
        const CommandOutput refused = run({"stop"});
        QCOMPARE(refused.status(), CommandOutput::Failure);
        QVERIFY2(refused.err().startsWith(QLatin1String(
                     "No notes have been entered. Do you wish to continue?\n(Answered no; --yes "
                     "answers yes.)\n")),
                 qPrintable(refused.err()));
        QVERIFY(m_page->Timer->isActive());
        ok({"stop", "--yes"});
        QVERIFY(!m_page->Timer->isActive());
        options->NotesReminder = false;
    }

    // Without a program the status reads the runs a crash left on disk.
    void statusWithoutTheProgram() {
        // With the page gone, no program timer is running; status is then run with an empty
        // context.
        m_page.reset();
        TimerSession session(false, 0.0);
        TimerRun project;
        project.projectKey = QStringLiteral("{P-Bridge}");
        project.projectName = QStringLiteral("Bridge");
        project.clientName = QStringLiteral("Acme");
        project.categoryKey = QStringLiteral("{CA1}");
        session.start(project, at(9, 0));
        // This sets the last known running time to 09:25. Status later reports PT25M, measured to
        // this point and not to the clock's 10:00.
        session.update(at(9, 25));
        // The entry is stored under the key "{RUN}"; put reports whether the write succeeded.
        QVERIFY(RunRecoveryFile().put({QStringLiteral("{RUN}"), session.run()}));
        Clock::advance(60 * 60000);
        const CommandOutput output =
            CommandRunner::Run({"status"}, QStringLiteral("/"), CommandContext{});
        QCOMPARE(QString::fromUtf8(output.out()),
                 QStringLiteral("No timer is running.\nLeft when Quorvane ended unexpectedly: "
                                "Bridge (Acme), started 4 May 2026 09:00:00, last known running at "
                                "4 May 2026 09:25:00.\n"));
        const QJsonObject json =
            QJsonDocument::fromJson(
                CommandRunner::Run({"status", "--json"}, QStringLiteral("/"), CommandContext{})
                    .out())
                .object();
        const QJsonObject left = json.value(QStringLiteral("left")).toArray().first().toObject();
        // The run stores only the category key {CA1}; status gives the category's name.
        QCOMPARE(left.value(QStringLiteral("category")).toString(), QStringLiteral("Design"));
        QCOMPARE(left.value(QStringLiteral("elapsed")).toString(), QStringLiteral("PT25M"));
    }
};

QTEST_MAIN(TestTimerCommands)
#include "tst_timercommands.moc"
