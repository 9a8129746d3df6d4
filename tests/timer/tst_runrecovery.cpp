/*
 * Tests the crash-recovery path for timer runs: runs are written to a recovery JSON file in the
 * program folder, read back, and offered at startup in a dialog where each run can be recorded as
 * a timesheet row, discarded or resumed. Each test starts from a fresh TimerTestDatabase with one
 * project and one category. Runs are built through TimerSession and stored with RunRecoveryFile,
 * and OfferRecoveredRuns is then driven by a ModalQueue that scripts the dialog and a MessageQueue
 * that answers message boxes. Results are checked both in the recovery file's remaining entries
 * and in the TIMESHEET rows. Further tests cover full disks, damaged files, and helper processes
 * killed mid-write or mid-stop.
 */
#include "TimerTestDatabase.h"
#include "support/FullDevice.h"
#include "support/ModalQueue.h"

#include "base/TProgramOptions.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "support/MessageQueue.h"
#include "support/TestSql.h"
#include "timer/RecoveredRuns.h"
#include "timer/RunRecoveryDialog.h"
#include "timer/RunRecoveryKeeper.h"
#include "timer/RunRecoveryStartup.h"
#include "timer/TimerSession.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Local time on one fixed day, so every run in these tests shares a date; seconds default to zero.
QDateTime at(int hour, int minute, int second = 0) {
    return QDateTime(QDate(2026, 5, 12), QTime(hour, minute, second));
}

// Converts to the TDateTime form used by the run's moment fields, for comparing against
// startMoment and currentMoment.
TDateTime days(const QDateTime& moment) {
    return DateTime::fromQDateTime(moment);
}

// Reads a timesheet time column as whole minutes: the integer division of the milliseconds
// truncates, so a duration of 150 minutes 30 seconds gives 150.
qint64 minutesOf(const QVariant& stamp) {
    return DateTime::toMSecs(DateTime::fromQDateTime(stamp.toDateTime())) / 60000;
}

// A run of the test project started at 09:00:10, last seen at `lastKnown`.
TimerRun runUntil(const QString& projectKey, const QDateTime& lastKnown) {
    TimerSession session(false, 0.0);
    TimerRun project;
    project.projectKey = projectKey;
    project.clientKey = QStringLiteral("{C-Acme}");
    project.projectName = QStringLiteral("Bridge");
    project.clientName = QStringLiteral("Acme");
    project.rate = 60.0;
    project.categoryKey = QStringLiteral("{CA-1}");
    // The category key matches the one init() creates, so the dialog can show its name.
    session.start(project, at(9, 0, 10));
    session.update(lastKnown);
    TimerRun run = session.run();
    // Notes are set on the copy returned by run(), not inside the session.
    run.notes = QStringLiteral("drew plans");
    return run;
}

// Each recovered run has its own group box named RecoveredRun plus its zero-based position;
// findChild gives null when no such box exists, which tests use to check that a run is not
// offered.
QGroupBox* runBox(QDialog& dialog, int index) {
    return dialog.findChild<QGroupBox*>(QStringLiteral("RecoveredRun%1").arg(index));
}

// Both lookups are dereferenced unchecked, so the box and the named button must exist.
void click(QDialog& dialog, int index, const char* button) {
    runBox(dialog, index)->findChild<QPushButton*>(QLatin1String(button))->click();
}

// An unreadable or absent file yields an empty array rather than an error.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each private slot is one test; init and cleanup run around every one of them, so no test sees
// rows or projects left by another.
class TestRunRecovery : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;
    // Key of the project added in init, given to every run so that recorded rows point at an
    // existing project.
    QString m_project;

    // Tests index this fixed column order: 0 project, 1 category, 2 end, 3 duration, 4 pause, 5
    // amount, 6 notes, 7 start. Rows sort by start time, so an earlier-started run comes first.
    static QList<QVariantList> timesheets() {
        return TestSql::rows(
            QStringLiteral("SELECT TS_PR, TS_CA, TS_ENDDATE, TS_DURATION, TS_PAUSE, TS_AMOUNT, "
                           "TS_NOTES, TS_STARTDATE FROM TIMESHEET ORDER BY TS_STARTDATE"));
    }
    // Reads the default recovery file afresh on each call, so it reflects every write made so far.
    static QList<RunRecoveryEntry> fileEntries() { return RunRecoveryFile().read().entries; }
    // A failed put fails the calling test, but QVERIFY2 inside a helper only returns from the
    // helper, so the test body keeps running. An empty person means the entry carries no name.
    static void put(const QString& id, const TimerRun& run, const QString& person = {}) {
        RunRecoveryFile file;
        QVERIFY2(file.put({id, run, person}), qPrintable(file.lastError()));
    }

private slots:
    void init() {
        // A fresh database for each test; the project and category match the keys runUntil uses.
        m_db = std::make_unique<TimerTestDatabase>();
        m_project =
            TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Bridge"), 60.0);
        TimerTestDatabase::addCategory(QStringLiteral("{CA-1}"), QStringLiteral("Design"));
    }
    void cleanup() { m_db.reset(); }

    // Every field comes back as written; each page keeps its own entry.
    void fileKeepsEachPagesRun() {
        TimerRun run = runUntil(m_project, at(11, 30));
        run.pauseTotal = 6 * DateTime::OneMinute;
        run.interrupted = true;
        run.interruptionStartUtc = DateTime::utc(at(11, 2));
        run.billable = false;
        // Line breaks, a blank line, quotes and non-ASCII text exercise the file's escaping.
        run.notes = QStringLiteral("line ✓\n\n\"quoted\"");
        run.tags = QStringList{QStringLiteral("design"), QStringLiteral("Écoute ✓")};
        put(QStringLiteral("main"), run);
        put(QStringLiteral("dialog"), runUntil(m_project, at(11, 20)));
        // Writing main a second time replaces its entry rather than adding one, so two entries
        // remain, with main still first.
        run.currentMoment = days(at(11, 31));
        run.currentUtc = DateTime::utc(at(11, 31));
        put(QStringLiteral("main"), run);

        const QList<RunRecoveryEntry> entries = fileEntries();
        QCOMPARE(entries.size(), 2);
        const TimerRun& back = entries[0].run;
        QCOMPARE(entries[0].id, QStringLiteral("main"));
        QCOMPARE(back.projectKey, run.projectKey);
        QCOMPARE(back.clientKey, run.clientKey);
        QCOMPARE(back.projectName, run.projectName);
        QCOMPARE(back.clientName, run.clientName);
        QCOMPARE(back.categoryKey, run.categoryKey);
        QCOMPARE(back.rate, run.rate);
        QCOMPARE(back.billable, false);
        QCOMPARE(back.notes, run.notes);
        QCOMPARE(back.tags, run.tags);
        QCOMPARE(back.startMoment, run.startMoment);
        QCOMPARE(back.startTime, run.startTime);
        QCOMPARE(back.currentMoment, days(at(11, 31)));
        QCOMPARE(back.startUtc, run.startUtc);
        QCOMPARE(back.currentUtc, run.currentUtc);
        QCOMPARE(back.endTime, run.endTime);
        QCOMPARE(back.pauseTotal, run.pauseTotal);
        QCOMPARE(back.interrupted, true);
        QCOMPARE(back.interruptionStartUtc, run.interruptionStartUtc);

        // Removing one id leaves the other page's entry in place.
        QVERIFY(RunRecoveryFile().remove(QStringLiteral("main")));
        QCOMPARE(fileEntries().size(), 1);
        // Written through a temporary file renamed over the old one: nothing else is left.
        QCOMPARE(QDir(ProgramFolder()).entryList({QStringLiteral("timerrecovery*")}),
                 QStringList{QStringLiteral("timerrecovery.json")});
    }

    // A write that fails says so.
    void failedWriteIsReported() {
        // The folder does not exist, so this write cannot succeed.
        RunRecoveryFile file(ProgramFolder() + QStringLiteral("missing/timerrecovery.json"));
        QVERIFY(!file.put({QStringLiteral("main"), runUntil(m_project, at(10, 5))}));
        QVERIFY(!file.lastError().isEmpty());
    }

    void fullDiskKeepsTheOldFile() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        RunRecoveryFile file(device.path() + QStringLiteral("timerrecovery.json"));
        // The callback writes one version per call, using the version as the minute of the last
        // known moment. It returns an empty string on success or the file's error text.
        device.checkSaveKeepsOldFile(file.path(), [&](int version) {
            const bool written =
                file.put({QStringLiteral("main"), runUntil(m_project, at(10, version))});
            return written ? QString() : file.lastError();
        });
        // After the refused write, the file still reads as exactly one whole entry.
        QCOMPARE(file.read().entries.size(), 1);
    }

    // A write the full disk refuses is told once, in words that are true: a run
    // kept before is recovered as it was then, a run never kept is not at all.
    void aRunTheDiskRefusesIsToldOnce_data() {
        QTest::addColumn<bool>("keptBefore");
        QTest::newRow("kept before") << true;
        QTest::newRow("never kept") << false;
    }
    void aRunTheDiskRefusesIsToldOnce() {
        QFETCH(bool, keptBefore);
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString folder = ProgramFolder();
        // Recovery files go to the full device for this test; the old folder is put back at the
        // end.
        SetProgramFolder(device.path());
        const TimerRun run = runUntil(m_project, at(10, 5));
        QObject page;
        // The getter returns a reference to the local run, so run must outlive keeper, as it does
        // here.
        RunRecoveryKeeper keeper([&run]() -> const TimerRun& { return run; }, QString(), &page);
        MessageQueue boxes;
        boxes.answer(OkButton);
        // Filling the device before Begin makes the first write fail already, so nothing is ever
        // kept.
        if (!keptBefore)
            device.fill();
        keeper.Begin();
        device.fill();
        // Two refused saves in a row must produce only one message.
        QVERIFY(!keeper.Save());
        QVERIFY(!keeper.Save());
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().endsWith(
                     keptBefore ? QLatin1String("the run is recovered as it was last kept, "
                                                "without the time since.")
                                : QLatin1String("this run cannot be recovered.")),
                 qPrintable(boxes.texts().first()));
        // Room is made only so the file can be read back.
        device.makeRoom();
        QCOMPARE(RunRecoveryFile().read().entries.size(), keptBefore ? 1 : 0);
        SetProgramFolder(folder);
    }

    void damagedFileIsKeptAsideAndReported_data() {
        QTest::addColumn<QByteArray>("content");
        // The size is given explicitly because the data starts with a NUL byte.
        QTest::newRow("not JSON") << QByteArray("\x00\x13garbage", 9);
        QTest::newRow("cut short") << QByteArray("{\"runs\": [{\"id\": \"main\", \"projectKey");
        QTest::newRow("no list") << QByteArray("{\"runs\": 7}");
        QTest::newRow("field missing")
            << QByteArray("{\"runs\": [{\"id\": \"main\", \"projectKey\": \"{P}\"}]}");
    }
    void damagedFileIsKeptAsideAndReported() {
        QFETCH(QByteArray, content);
        QFile file(RunRecoveryFile::DefaultPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        MessageQueue boxes;
        boxes.answer(OkButton);
        ModalQueue dialogs; // no dialog may open: there is nothing to offer
        // Nothing readable is left to offer, so the result is empty and the only box shown is a
        // warning.
        QVERIFY(!OfferRecoveredRuns().has_value());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].kind, MessageKind::Warning);
        const QStringList aside =
            QDir(ProgramFolder()).entryList({QStringLiteral("timerrecovery.json.damaged-*")});
        QCOMPARE(aside.size(), 1);
        // The warning names the aside file, which holds the damaged bytes unchanged while the
        // original path no longer exists.
        QVERIFY(boxes.shown()[0].text.contains(aside[0]));
        QCOMPARE(contentsOf(ProgramFolder() + aside[0]), content);
        QVERIFY(!QFile::exists(RunRecoveryFile::DefaultPath()));
        // The next run is kept again from scratch.
        put(QStringLiteral("main"), runUntil(m_project, at(10, 0)));
        QCOMPARE(fileEntries().size(), 1);
    }

    // Each choice gives exactly its rows; the file ends up without the run, except
    // for a resumed one, which the main page takes over under the same key.
    void eachChoice_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("entriesLeft");
        QTest::newRow("record") << QStringLiteral("RecordButton") << 1 << 0;
        QTest::newRow("discard") << QStringLiteral("DiscardButton") << 0 << 0;
        QTest::newRow("resume") << QStringLiteral("ResumeButton") << 0 << 1;
    }
    void eachChoice() {
        QFETCH(QString, button);
        QFETCH(int, rows);
        QFETCH(int, entriesLeft);
        put(QStringLiteral("main"), runUntil(m_project, at(11, 30, 40)));
        MessageQueue boxes;
        // Discard asks for confirmation first and Yes lets it go through; the other choices show
        // no box.
        if (button == QLatin1String("DiscardButton"))
            boxes.answer(YesButton);
        ModalQueue dialogs;
        // The handler runs while the dialog is modal, inside OfferRecoveredRuns.
        dialogs.add([&](QDialog& dialog) {
            QGroupBox* box = runBox(dialog, 0);
            QCOMPARE(box->title(), QStringLiteral("Bridge — Acme"));
            const QList<QLabel*> labels = box->findChildren<QLabel*>();
            QVERIFY(std::any_of(labels.begin(), labels.end(),
                                [](QLabel* l) { return l->text() == QLatin1String("Design"); }));
            // 09:00:10 to 11:30:40 is 2 h 30 min 30 s.
            QCOMPARE(box->findChild<QLabel*>(QStringLiteral("WouldRecord"))->text(),
                     QStringLiteral("02:30:30"));
            box->findChild<QPushButton*>(button)->click();
            QVERIFY(!dialog.isVisible()); // the last run decided closes the dialog
        });
        const auto resumed = OfferRecoveredRuns();
        // Only Resume hands a run back to the caller.
        QCOMPARE(resumed.has_value(), button == QLatin1String("ResumeButton"));
        QCOMPARE(fileEntries().size(), entriesLeft);

        const auto written = timesheets();
        QCOMPARE(written.size(), rows);
        if (rows == 1) {
            QCOMPARE(written[0][0].toString(), m_project);
            QCOMPARE(written[0][2].toDateTime(), at(11, 30, 40));
            // A duration of 150.5 minutes truncates to 150; at a rate of 60 per hour the amount is
            // 150.5.
            QCOMPARE(minutesOf(written[0][3]), 150);
            QCOMPARE(written[0][5].toDouble(), 150.5);
            QCOMPARE(QString::fromUtf8(written[0][6].toByteArray()), QStringLiteral("drew plans"));
        }
    }

    void resumeCountsTheGapAsThePersonChooses_data() {
        QTest::addColumn<bool>("gapIsPause");
        QTest::addColumn<int>("pauseMinutes");
        QTest::newRow("gap is a pause") << true << 100; // 11:30 to 13:10
        QTest::newRow("gap is work") << false << 0;
    }
    void resumeCountsTheGapAsThePersonChooses() {
        QFETCH(bool, gapIsPause);
        QFETCH(int, pauseMinutes);
        put(QStringLiteral("main"), runUntil(m_project, at(11, 30, 10)));
        // The fixed clock sets the moment the run is resumed at.
        Clock::setFixed(at(13, 10, 5));
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            runBox(dialog, 0)
                ->findChild<QCheckBox*>(QStringLiteral("GapIsPause"))
                ->setChecked(gapIsPause);
            click(dialog, 0, "ResumeButton");
        });
        const auto resumed = OfferRecoveredRuns();
        // System time is restored right after the offer, before any check can end the test early.
        Clock::useSystemTime();
        QVERIFY(resumed.has_value());
        QCOMPARE(resumed->id, QStringLiteral("main"));
        QCOMPARE(resumed->run.startMoment, days(at(9, 0, 10)));
        QCOMPARE(resumed->run.notes, QStringLiteral("drew plans"));
        // The gap from 11:30:10 to 13:10:05 is 99 min 55 s, which qRound makes 100 when the gap is
        // counted as pause.
        QCOMPARE(qRound(resumed->run.pauseTotal / DateTime::OneMinute), pauseMinutes);
        // currentMoment is the fixed clock time, so the resumed run counts on from the moment of
        // resuming.
        QCOMPARE(resumed->run.currentMoment, days(at(13, 10, 5)));
        QVERIFY(!resumed->run.paused);
    }

    // A pause open at the crash ends at the last known moment when recorded, and
    // goes on when the run is timed again.
    void pauseOpenAtTheCrash() {
        TimerSession session(false, 0.0);
        // carryOn continues the built run in a new session, which is then paused and ticked.
        session.carryOn(runUntil(m_project, at(10, 0)));
        session.pause(at(10, 0, 20));
        session.update(at(10, 30, 50));
        put(QStringLiteral("main"), session.run());

        RunRecoveryFile file;
        RecoveredRuns runs(file, file.read().entries);
        // The run comes back still paused, with the open pause not yet added to pauseTotal.
        const auto resumed = runs.resume(QStringLiteral("main"), true, at(12, 0));
        QVERIFY(resumed->run.paused);
        QCOMPARE(resumed->run.pauseStartUtc, DateTime::utc(at(10, 0)));
        QCOMPARE(resumed->run.pauseTotal, 0.0);

        // Resuming did not remove the entry from the file, so a fresh read still finds it to
        // record.
        RecoveredRuns again(file, file.read().entries);
        QVERIFY(again.record(QStringLiteral("main")));
        const auto written = timesheets();
        QCOMPARE(written.size(), 1);
        QCOMPARE(minutesOf(written[0][4]), 31); // 10:00 to 10:31
        QCOMPARE(minutesOf(written[0][3]), 60 + 30 - 31);
    }

    // The interrupted run and the run of its interruption dialog are both offered;
    // the interrupted one has the open interruption deducted up to its last tick.
    void interruptedRunAndItsInterruption() {
        TimerSession outer(false, 0.0);
        outer.carryOn(runUntil(m_project, at(14, 0)));
        outer.beginInterruption(at(14, 2, 44));
        outer.update(at(14, 20, 10));
        put(QStringLiteral("main"), outer.run());
        TimerRun inner = runUntil(m_project, at(14, 19, 50));
        inner.startMoment = days(at(14, 3));
        inner.startUtc = DateTime::utc(at(14, 3));
        // The interrupted outer run and the interruption's inner run are kept under separate ids.
        put(QStringLiteral("dialog"), inner);

        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            // The inner run appears as a second box.
            QVERIFY(runBox(dialog, 1));
            click(dialog, 1, "RecordButton");
            // Deciding one of two runs leaves the dialog open.
            QVERIFY(dialog.isVisible());
            click(dialog, 0, "RecordButton");
        });
        QVERIFY(!OfferRecoveredRuns().has_value());
        QVERIFY(fileEntries().isEmpty());
        const auto written = timesheets();
        // Rows sort by start: the outer run started at 09:00:10 and the inner one at 14:03, so the
        // outer run is row 0.
        QCOMPARE(written.size(), 2);
        QCOMPARE(minutesOf(written[0][4]), 18); // 14:02 to 14:20
        // 14:03:00 to 14:19:50 is 16 min 50 s, truncated to 16.
        QCOMPARE(minutesOf(written[1][3]), 16); // 14:03 to 14:19:50, whole minutes
    }

    // Without its project on the timer page or its category, a run cannot be timed
    // again; nor is it recorded on a project that no longer exists (no row may
    // point at a missing project): Record says why, and the run waits on.
    void runWhoseProjectAndCategoryAreGone() {
        // After both deletions, the run's project and category keys point at nothing.
        TestSql::exec(QStringLiteral("DELETE FROM CATEGORIES"));
        TestSql::exec(QStringLiteral("DELETE FROM PROJECT"));
        put(QStringLiteral("main"), runUntil(m_project, at(10, 0)));
        MessageQueue boxes;
        // The queued answer only dismisses the box that Record shows.
        boxes.answer(NoAnswerButton);
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            QGroupBox* box = runBox(dialog, 0);
            QVERIFY(!box->findChild<QPushButton*>(QStringLiteral("ResumeButton"))->isEnabled());
            const QList<QLabel*> labels = box->findChildren<QLabel*>();
            QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
                return l->text() == QLatin1String("(no longer exists)");
            }));
            click(dialog, 0, "RecordButton");
            // Rejecting closes the dialog with the run still undecided.
            dialog.reject();
        });
        OfferRecoveredRuns();
        QVERIFY(timesheets().isEmpty());
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().contains(QLatin1String("deleted the project")),
                 qPrintable(boxes.texts().first()));
        // The entry stays, to be offered again.
        QCOMPARE(RunRecoveryFile().read().entries.size(), 1);
    }

    // A process killed at any moment of its writes leaves a file that reads whole:
    // every killed run is offered and recorded up to its last write.
    void killedProcessesRunsAreOffered() {
        constexpr int kills = 3;
        for (int round = 0; round < kills; ++round) {
            QProcess victim;
            // The helper writes a run for the given project into the recovery file in the given
            // folder; its first output means it has started.
            victim.start(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/runrecovery_victim"),
                         {ProgramFolder(), m_project});
            QVERIFY(victim.waitForReadyRead(20000));
            // Waits grow by 37 ms per round (200, 237, 274), so each kill lands at a different
            // point in the writes.
            QTest::qWait(200 + 37 * round);
            victim.kill(); // SIGKILL: no clean-up of any kind
            QVERIFY(victim.waitForFinished());
            QCOMPARE(victim.exitStatus(), QProcess::CrashExit);
            const RunRecoveryFile::Contents contents = RunRecoveryFile().read();
            QVERIFY2(contents.damage.isEmpty(), qPrintable(contents.damage));
            // Each killed process leaves one more entry, so round n leaves n + 1.
            QCOMPARE(contents.entries.size(), round + 1);
        }
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            // Recording every box decides all runs, which closes the dialog.
            for (int i = 0; i < kills; ++i)
                click(dialog, i, "RecordButton");
        });
        OfferRecoveredRuns();
        const auto written = timesheets();
        QCOMPARE(written.size(), kills);
        for (const QVariantList& row : written) {
            QCOMPARE(row[0].toString(), m_project);
            QVERIFY(row[2].toDateTime() > row[7].toDateTime());
        }
        QVERIFY(fileEntries().isEmpty());
    }

    // The task timer page killed at moments spread over its Stop leaves either
    // the run's row, under the key its recovery entry had while it ran, or no row
    // and that entry on offer: never both, never neither. The first round is
    // killed after the stop and measures how long a stop takes here.
    void killDuringStopRecordsOnce() {
        constexpr int rounds = 16;
        QSqlDatabase db = TestSql::db();
        // Stays negative until round 0 has measured a stop.
        qint64 stopMicros = -1;
        int recorded = 0;
        for (int round = 0; round < rounds; ++round) {
            db.close(); // the embedded engine lets one process at a time at the file
            QProcess victim;
            victim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            victim.start(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/timerpage_victim"),
                         {ProgramFolder()});
            QVERIFY(victim.waitForReadyRead(20000));
            // By the time it prints running, the helper's entry is in the file; its id is the key
            // any recorded row must carry.
            QCOMPARE(victim.readLine().trimmed(), QByteArray("running"));
            const QList<RunRecoveryEntry> running = fileEntries();
            QCOMPARE(running.size(), 1);
            const QString key = running[0].id;
            // Stop is sent on stdin; round 0 lets it finish and reads back the measured time.
            victim.write("stop\n");
            QVERIFY(victim.waitForReadyRead(20000));
            if (stopMicros < 0) {
                QByteArray said;
                QTRY_VERIFY_WITH_TIMEOUT(
                    (said += victim.readAllStandardOutput()).contains("stopped "), 20000);
                // The number follows the eight characters of the "stopped " prefix.
                stopMicros = said.mid(said.indexOf("stopped ") + 8).trimmed().toLongLong();
            } else {
                // From the start of the stop to a quarter past its measured end.
                QThread::usleep(stopMicros * round * 5 / 4 / (rounds - 1));
            }
            victim.kill();
            QVERIFY(victim.waitForFinished());
            // Reopened only after the helper has exited.
            QVERIFY(db.open());

            RunRecoveryFile file;
            const QList<RunRecoveryEntry> offered =
                RecoveredRuns::unrecorded(file, file.read().entries);
            const auto rows = TestSql::rows(QStringLiteral("SELECT TS_PK FROM TIMESHEET"));
            // Exactly one of the two outcomes holds: a row or an offered entry.
            QCOMPARE(rows.size() + offered.size(), 1);
            QCOMPARE(fileEntries().size(), offered.size());
            QCOMPARE(rows.isEmpty() ? offered[0].id : rows[0][0].toString(), key);
            recorded += int(rows.size());
            // Clears both the rows and the entries so the next round starts empty.
            TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET"));
            for (const RunRecoveryEntry& entry : offered)
                QVERIFY(file.remove(entry.id));
        }
        // The split between the two outcomes is not asserted, only reported.
        qInfo("%d of %d killed stops had written their row; a stop took %lld us", recorded, rounds,
              stopMicros);
    }

    // A run whose row is in is not offered again; its entry goes.
    void recordedRunIsNotOffered() {
        const QString key = QStringLiteral("{0A1B2C3D-0000-0000-0000-000000000001}");
        put(key, runUntil(m_project, at(10, 0)));
        // A row whose primary key equals the entry's id counts as the run already being recorded.
        TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK) VALUES (?)"), {key});
        ModalQueue dialogs; // a dialog shown fails the test
        // No handler is queued, so a shown dialog would fail the test; the result must be empty.
        QVERIFY(!OfferRecoveredRuns());
        QVERIFY(fileEntries().isEmpty());
    }

    // People sharing a program folder each recover their own runs, and runs
    // kept before names were; a recorded run is the work of whoever recovers it.
    void eachPersonRecoversTheirOwnRuns() {
        // The person recovering runs is ann.
        options->PersonName = QStringLiteral("ann");
        put(QStringLiteral("{A}"), runUntil(m_project, at(10, 0)), QStringLiteral("ann"));
        put(QStringLiteral("{B}"), runUntil(m_project, at(10, 5)), QStringLiteral("bob"));
        put(QStringLiteral("{C}"), runUntil(m_project, at(10, 10)));
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            // ann's run and the unnamed one fill boxes 0 and 1; bob's run is not shown.
            QVERIFY(!runBox(dialog, 2));
            click(dialog, 0, "RecordButton");
            click(dialog, 1, "RecordButton");
        });
        QVERIFY(!OfferRecoveredRuns().has_value());
        const QList<RunRecoveryEntry> left = fileEntries();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].person, QStringLiteral("bob"));
        // Both recorded rows carry the recovering person, including the run kept without a name.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_USER FROM TIMESHEET")),
                 (QStringList{QStringLiteral("ann"), QStringLiteral("ann")}));
    }

    // Closing the dialog, or answering No to Discard, drops nothing.
    void undecidedRunsStay() {
        put(QStringLiteral("main"), runUntil(m_project, at(10, 0)));
        MessageQueue boxes;
        // Answers No to the Discard confirmation.
        boxes.answer(NoAnswerButton);
        ModalQueue dialogs;
        dialogs.add([&](QDialog& dialog) {
            click(dialog, 0, "DiscardButton");
            // A declined discard leaves the run's choices open.
            QVERIFY(runBox(dialog, 0)
                        ->findChild<QPushButton*>(QStringLiteral("RecordButton"))
                        ->isEnabled());
            dialog.reject();
        });
        QVERIFY(!OfferRecoveredRuns().has_value());
        QCOMPARE(fileEntries().size(), 1);
        QVERIFY(timesheets().isEmpty());
    }
};

// Creates the application object and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestRunRecovery)
#include "tst_runrecovery.moc"
