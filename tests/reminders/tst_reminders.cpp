/*
 * Tests reminders on a ProgramFixture database with a fixed Clock, a scripted idle source and a
 * DesktopNotices handler that records notices and their action callbacks instead of showing them.
 * ReminderWatch is driven by explicit Tick and ProgramStarted calls while the clock is set or
 * advanced, and it learns of the timer through callbacks that read m_running and count starts.
 * init builds a fresh fixture with one client and one project with a 10 hour budget. cleanup
 * removes the handler and the idle source and restores system time before dropping the fixture.
 * TargetStatus text and BudgetWatch alerts are checked on the same data.
 */
#include "base/ReminderSettings.h"
#include "data/TdmData.h"
#include "platform/Clock.h"
#include "platform/DesktopNotice.h"
#include "platform/IdleSource.h"
#include "reminders/BudgetWatch.h"
#include "reminders/ReminderWatch.h"
#include "reminders/TargetStatus.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The desktop's idle time as the test says it is.
class ScriptedIdle : public IdleSource {
public:
    // Idle time in milliseconds, set per row; it starts at zero.
    std::optional<qint64> idle = 0;
    std::optional<qint64> idleMSecs() override { return idle; }
    QString name() const override { return QStringLiteral("script"); }
};

// 2026-12-14 is a Monday.
QDateTime at(int day, int hour, int minute = 0) {
    // Only the day of the month varies: 14 is a Monday, 13 a Sunday, 12 a Saturday and 11 the
    // Friday before.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

void addTimesheet(const QString& start, int minutes) {
    // The static counter gives each row a unique key, {T1}, {T2} and so on, across all tests.
    static int key = 0;
    // The duration is stored as a timestamp that many minutes past the base day, so 150 minutes
    // becomes 02:30 on it; the amount equals the minutes.
    TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_STARTDATE, "
                                 "TS_DURATION, TS_AMOUNT, TS_BILLABLE) VALUES (?, '{P}', '{C}', ?, "
                                 "DATEADD(? MINUTE TO CAST('1899-12-30' AS TIMESTAMP)), ?, 1)"),
                  {QStringLiteral("{T%1}").arg(++key), start, minutes, minutes});
}

} // namespace

// Reminders come on working days within working hours, once each, never on a
// paused day; budget alerts come after a change. What the desktop would show
// is read from the notices' seam.
class TestReminders : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;
    // Non-owning; SetDesktopIdle takes ownership of the object.
    ScriptedIdle* m_idle = nullptr;
    QList<DesktopNotice> m_shown;
    // Parallel to m_shown: entry i is the action callback of notice i.
    QList<DesktopNotices::ActionHandler> m_actions;
    // What the timer callback reports: empty means no timer runs, otherwise the current run's
    // length.
    std::optional<Duration> m_running;
    int m_started = 0;

    // Only the reminder asked for is on.
    void settings(const std::function<void(ReminderSettings&)>& change) {
        ReminderSettings s;
        // All four reminders are switched off before the change, then saved so the watch reads
        // them.
        s.remindNoTimer = s.remindLongRun = s.remindTargetMet = s.remindEmptyYesterday = false;
        change(s);
        QString error;
        QVERIFY2(s.Save(error), qPrintable(error));
    }

    std::unique_ptr<ReminderWatch> watch() {
        // The Timer callbacks report m_running, count starts and do nothing. Each call makes a new
        // watch, so calling it again stands for a restart of the program.
        return std::make_unique<ReminderWatch>(
            ReminderWatch::Timer{[this] { return m_running; }, [this] { ++m_started; }, [] {}});
    }

    QStringList titles() const {
        QStringList list;
        for (const DesktopNotice& notice : m_shown)
            list << notice.title;
        return list;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<ProgramFixture>();
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_BUDGETHOURS) "
                                     "VALUES ('{P}', '{C}', 'Bridge', 10)"));
        auto idle = std::make_unique<ScriptedIdle>();
        m_idle = idle.get();
        SetDesktopIdle(std::move(idle));
        m_shown.clear();
        m_actions.clear();
        m_running.reset();
        m_started = 0;
        DesktopNotices::SetHandler(
            [this](const DesktopNotice& notice, const DesktopNotices::ActionHandler& onAction) {
                m_shown << notice;
                m_actions << onAction;
            });
    }

    void cleanup() {
        DesktopNotices::SetHandler({});
        SetDesktopIdle(nullptr);
        Clock::useSystemTime();
        m_fixture.reset();
    }

    void noTimerRunningComesOnlyAtWork_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("running");
        QTest::addColumn<qint64>("idle");
        QTest::addColumn<int>("expected");
        // The rows put the working day from 09:00, with 09:00 included, up to 17:00 excluded, on
        // weekdays. Idle for 5000 ms counts as present, while 120000 ms counts as away.
        QTest::newRow("Monday 10:00, at work") << at(14, 10) << false << false << 0LL << 1;
        QTest::newRow("from 09:00") << at(15, 9) << false << false << 5000LL << 1;
        QTest::newRow("Sunday") << at(13, 10) << false << false << 0LL << 0;
        QTest::newRow("17:00, after hours") << at(14, 17) << false << false << 0LL << 0;
        QTest::newRow("before 09:00") << at(14, 8, 55) << false << false << 0LL << 0;
        QTest::newRow("paused for the day") << at(14, 10) << true << false << 0LL << 0;
        QTest::newRow("a timer runs") << at(14, 10) << false << true << 0LL << 0;
        QTest::newRow("away from the computer") << at(14, 10) << false << false << 120000LL << 0;
    }

    void noTimerRunningComesOnlyAtWork() {
        QFETCH(QDateTime, moment);
        QFETCH(bool, paused);
        QFETCH(bool, running);
        QFETCH(qint64, idle);
        QFETCH(int, expected);
        settings([&](ReminderSettings& s) {
            s.remindNoTimer = true;
            // With a 3 minute delay, four ticks one minute apart at minutes 0 to 3 let the
            // reminder fall due once; expected 1 also means it is not repeated within the loop.
            s.noTimerMinutes = 3;
            if (paused)
                s.pausedOn = moment.date();
        });
        Clock::setFixed(moment);
        m_idle->idle = idle;
        if (running)
            m_running = Duration::fromSeconds(60);
        const auto reminders = watch();
        for (int minute = 0; minute < 4; ++minute) {
            reminders->Tick();
            Clock::advance(60 * 1000);
        }
        QCOMPARE(m_shown.size(), expected);
        if (expected == 0)
            return;
        QCOMPARE(m_shown.first().title, QStringLiteral("No timer is running"));
        QCOMPARE(m_shown.first().actions.size(), 2);
        // Running the notice's "start" action calls the start callback once.
        m_actions.first()(QStringLiteral("start"));
        QCOMPARE(m_started, 1);
    }

    // A long run is told once; the next long run again.
    void aLongRunIsToldOncePerRun() {
        settings([](ReminderSettings& s) {
            s.remindLongRun = true;
            s.longRunHours = 2;
        });
        Clock::setFixed(at(14, 11));
        const auto reminders = watch();
        // The run is at 1:59 here, then at 2:00, 2:01 and 2:02. It is told when it reaches 2
        // hours, and the later ticks of the same run stay silent.
        m_running = Duration::fromSeconds(2 * 3600 - 60);
        reminders->Tick();
        QCOMPARE(m_shown.size(), 0);
        for (int i = 0; i < 3; ++i) {
            m_running = *m_running + Duration::fromSeconds(60);
            reminders->Tick();
        }
        QCOMPARE(titles(), QStringList{"The timer is still running"});
        // A tick with no timer ends the run, so a new 3 hour run is told again, giving 2 notices.
        m_running.reset();
        reminders->Tick();
        m_running = Duration::fromSeconds(3 * 3600);
        reminders->Tick();
        QCOMPARE(m_shown.size(), 2);
    }

    // Once a day, after a restart too; the running run counts.
    void todaysTargetIsToldOnceADay() {
        settings([](ReminderSettings& s) {
            s.remindTargetMet = true;
            s.dayTargetHours = 4;
        });
        // 150 minutes today are below the 4 hour target; Sunday's 600 minutes do not count for
        // Monday.
        addTimesheet(QStringLiteral("2026-12-14 09:00"), 150);
        addTimesheet(QStringLiteral("2026-12-13 09:00"), 600); // Sunday's
        Clock::setFixed(at(14, 15));
        watch()->Tick();
        QCOMPARE(m_shown.size(), 0);
        // 150 logged plus 90 running reach 240 minutes. The second new watch stays silent, so the
        // once-a-day mark outlives a restart.
        m_running = Duration::fromSeconds(90 * 60);
        watch()->Tick();
        watch()->Tick();
        QCOMPARE(titles(), QStringList{"Today's target is met"});
        Clock::setFixed(at(15, 15));
        // The next day's 240 minutes reach the target again, giving a second notice.
        addTimesheet(QStringLiteral("2026-12-15 09:00"), 240);
        watch()->Tick();
        QCOMPARE(m_shown.size(), 2);
    }

    // At the day's first start, within working hours: the last working day
    // before today, Friday for a Monday.
    void anEmptyLastWorkDayIsToldAtTheDaysFirstStart_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QDateTime>("started");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Friday empty") << QString() << at(14, 9, 30)
                                      << QStringList{"No timesheets on Friday, 11 December 2026"};
        QTest::newRow("Friday worked")
            << QStringLiteral("2026-12-11 23:00") << at(14, 9, 30) << QStringList();
        QTest::newRow("only the weekend worked")
            << QStringLiteral("2026-12-12 10:00") << at(14, 9, 30)
            << QStringList{"No timesheets on Friday, 11 December 2026"};
        QTest::newRow("a start before working hours waits for them")
            << QString() << at(14, 7) << QStringList();
    }

    void anEmptyLastWorkDayIsToldAtTheDaysFirstStart() {
        QFETCH(QString, row);
        QFETCH(QDateTime, started);
        QFETCH(QStringList, expected);
        settings([](ReminderSettings& s) { s.remindEmptyYesterday = true; });
        if (!row.isEmpty())
            addTimesheet(row, 30);
        Clock::setFixed(started);
        const auto reminders = watch();
        reminders->ProgramStarted();
        QCOMPARE(titles(), expected);
        // The second start of the day says nothing more.
        watch()->ProgramStarted();
        QCOMPARE(titles(), expected);
        // For the 07:00 start, a tick of the same watch at 09:00 gives the notice.
        if (started.time().hour() < 9) {
            Clock::setFixed(at(14, 9));
            reminders->Tick();
            QCOMPARE(titles(), QStringList{"No timesheets on Friday, 11 December 2026"});
        }
    }

    // The status bar's hours, a run being timed among them; a day off has
    // no target of its own.
    void theStatusBarShowsTheDayAndTheWeek_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a working day")
            << at(14, 12) << "Today 02:00 of 08:00 · Week 02:00 of 40:00";
        // Sunday has nothing logged, so today is only the 30 running minutes. Its week, Monday to
        // Sunday, holds Saturday's 90 plus 30 running, giving 02:00.
        QTest::newRow("a Sunday") << at(13, 12) << "Today 00:30 · Week 02:00 of 40:00";
    }

    void theStatusBarShowsTheDayAndTheWeek() {
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        addTimesheet(QStringLiteral("2026-12-12 10:00"), 90);
        addTimesheet(QStringLiteral("2026-12-14 09:00"), 90);
        Clock::setFixed(now);
        // The callback stands for the run being timed: 30 minutes.
        TargetStatus status([] { return Duration::fromSeconds(30 * 60); });
        status.Refresh();
        QCOMPARE(status.text(), shown);
    }

    // A program that started and ended before working hours leaves the look
    // to the next start within them.
    void anEmptyLastWorkDayWaitsForAStartWithinWorkingHours() {
        settings([](ReminderSettings& s) { s.remindEmptyYesterday = true; });
        // The first start falls before working hours and tells nothing; the later start within
        // them on the same day does.
        Clock::setFixed(at(14, 7));
        watch()->ProgramStarted();
        QCOMPARE(titles(), QStringList());
        Clock::setFixed(at(14, 10));
        watch()->ProgramStarted();
        QCOMPARE(titles(), QStringList{"No timesheets on Friday, 11 December 2026"});
    }

    // After a change of timesheets, not before; once per threshold.
    void aBudgetCrossingIsToldAfterAChange() {
        Clock::setFixed(at(14, 10));
        const BudgetWatch budgets;
        // 510 minutes are 8.50 of 10 hours, 85 %, above the 80 % threshold. The watch exists
        // before the insert, and processEvents shows that the insert alone triggers nothing.
        addTimesheet(QStringLiteral("2026-12-14 08:00"), 510); // 85 %
        QCoreApplication::processEvents();
        QCOMPARE(m_shown.size(), 0);
        // Two change notices in a row still give a single notice.
        dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
        dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
        QTRY_COMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().title, QStringLiteral("Bridge: 80 % of the budget reached"));
        QCOMPARE(m_shown.first().text,
                 QStringLiteral("Bridge has used 85 % of its budget: 8.50 / 10.00 h."));
        // A further change with the same threshold crossed tells nothing; the 20 ms wait gives
        // queued work time to run.
        dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
        QTest::qWait(20);
        QCOMPARE(m_shown.size(), 1);
    }
};

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
