#include "timer/TimerSession.h"

#include <QTest>

namespace {

// A moment on 12 May 2026, or on the next day when nextDay is set.
QDateTime at(const QTime& time, bool nextDay = false) {
    return QDateTime(QDate(2026, 5, nextDay ? 13 : 12), time);
}

TDateTime days(const QDateTime& moment) {
    return DateTime::fromQDateTime(moment);
}

TimerRun project() {
    TimerRun run;
    run.projectKey = QStringLiteral("{P}");
    run.clientKey = QStringLiteral("{C}");
    run.rate = 75.0;
    run.categoryKey = QStringLiteral("{CA}");
    return run;
}

constexpr double Minute = DateTime::OneMinute;

} // namespace

class TestTimerSession : public QObject {
    Q_OBJECT

private slots:
    void startRoundsTheStartTime_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QTime>("startTime");
        QTest::newRow("44 s dropped") << QTime(9, 14, 44) << QTime(9, 14);
        QTest::newRow("45 s round up") << QTime(9, 14, 45) << QTime(9, 15);
        QTest::newRow("wraps at midnight") << QTime(23, 59, 50) << QTime(0, 0);
    }
    void startRoundsTheStartTime() {
        QFETCH(QTime, now);
        QFETCH(QTime, startTime);
        TimerSession session(false, 0.75);
        session.start(project(), at(now));
        QVERIFY(session.running());
        QCOMPARE(DateTime::toTime(session.run().startTime), startTime);
        QCOMPARE(session.run().startMoment, days(at(now))); // kept exact for the elapsed time
        QCOMPARE(session.run().projectKey, QStringLiteral("{P}"));
    }

    void elapsedDeductsPausesAndInterruptions_data() {
        QTest::addColumn<bool>("isPause");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<double>("minutes");
        QTest::newRow("pause in whole minutes")
            << true << at(QTime(10, 0, 20)) << at(QTime(10, 5, 50)) << 6.0;
        QTest::newRow("interruption in whole minutes")
            << false << at(QTime(14, 2, 44)) << at(QTime(14, 17, 45)) << 16.0;
        QTest::newRow("pause over midnight")
            << true << at(QTime(23, 50, 10)) << at(QTime(0, 20), true) << 30.0;
        QTest::newRow("interruption over midnight")
            << false << at(QTime(23, 45)) << at(QTime(0, 15, 50), true) << 31.0;
        QTest::newRow("clock set back") << true << at(QTime(11, 0)) << at(QTime(10, 30)) << 0.0;
    }
    void elapsedDeductsPausesAndInterruptions() {
        QFETCH(bool, isPause);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(double, minutes);
        TimerSession session(false, 0.75);
        const QDateTime start = at(QTime(8, 0));
        session.start(project(), start);
        if (isPause) {
            session.pause(from);
            QVERIFY(session.run().paused);
            session.resume(to);
            QVERIFY(!session.run().paused);
        } else {
            session.beginInterruption(from);
            session.endInterruption(to);
        }
        const QDateTime end = at(QTime(9, 0), true);
        session.update(end);
        const TDateTime deducted = minutes * Minute;
        QCOMPARE(session.run().pausesAndInterruptions().msecs(), qint64(qRound(minutes)) * 60000);
        QCOMPARE(Duration::fromDays(isPause ? session.run().pauseTotal
                                            : session.run().interruptionTotal),
                 session.run().pausesAndInterruptions());
        QCOMPARE(session.run().elapsed(), Duration::fromDays(days(end) - days(start) - deducted));
    }

    void pausesAddUp() {
        TimerSession session(false, 0.75);
        session.start(project(), at(QTime(8, 0)));
        session.pause(at(QTime(9, 0)));
        session.pause(at(QTime(9, 5))); // already paused: the first start counts
        session.resume(at(QTime(9, 10)));
        session.resume(at(QTime(9, 20))); // not paused: nothing
        session.pause(at(QTime(10, 0)));
        session.resume(at(QTime(10, 2)));
        QCOMPARE(qRound(session.run().pauseTotal / Minute), 12);
    }

    void automaticStop_data() {
        QTest::addColumn<bool>("onAtCreation");
        QTest::addColumn<bool>("onAtTick");
        QTest::addColumn<QTime>("tick");
        QTest::addColumn<bool>("due");
        QTest::newRow("after the time") << true << true << QTime(18, 0, 30) << true;
        QTest::newRow("exactly at the time") << true << true << QTime(18, 0) << false;
        QTest::newRow("before the time") << true << true << QTime(17, 59, 59) << false;
        QTest::newRow("switched off since") << true << false << QTime(19, 0) << false;
        QTest::newRow("switched on later keeps 23:59") << false << true << QTime(18, 30) << false;
        QTest::newRow("switched on later, after 23:59")
            << false << true << QTime(23, 59, 30) << true;
    }
    void automaticStop() {
        QFETCH(bool, onAtCreation);
        QFETCH(bool, onAtTick);
        QFETCH(QTime, tick);
        QFETCH(bool, due);
        TimerSession session(onAtCreation, 0.75);
        session.start(project(), at(QTime(8, 0)));
        session.update(at(tick));
        QCOMPARE(session.autoStopDue(onAtTick), due);
        session.stop(at(tick));
        QVERIFY(!session.autoStopDue(onAtTick)); // an idle page never stops
    }

    void stopClosesAnOpenPause() {
        TimerSession session(true, 0.75);
        session.start(project(), at(QTime(17, 0)));
        session.pause(at(QTime(17, 50, 10)));
        const TimerRun& run = session.stop(at(QTime(18, 1)));
        QVERIFY(!session.running());
        QVERIFY(!run.paused);
        QCOMPARE(qRound(run.pauseTotal / Minute), 11);
        QCOMPARE(run.elapsed(), Duration::fromSeconds(50 * 60));
        QCOMPARE(DateTime::toTime(run.endTime), QTime(18, 1));

        session.start(project(), at(QTime(18, 5)));
        QVERIFY(!session.run().paused);
        QCOMPARE(session.run().pauseTotal, 0.0);
    }

    // The interrupting task is timed on its own row; the interrupted one must not
    // count that time too when it stops while the interruption is open.
    void stopClosesAnOpenInterruption() {
        TimerSession session(true, 0.75);
        session.start(project(), at(QTime(17, 0)));
        session.beginInterruption(at(QTime(17, 40)));
        const TimerRun run = session.stop(at(QTime(18, 0, 30)));
        QCOMPARE(qRound(run.interruptionTotal / Minute), 20);
        session.endInterruption(at(QTime(18, 10))); // the dialog closes later
        QCOMPARE(session.run().interruptionTotal, run.interruptionTotal);
    }

    void longRunKeepsWholeDays() {
        TimerSession session(false, 0.75);
        session.start(project(), at(QTime(8, 0)));
        const TimerRun& run = session.stop(at(QTime(9, 0), true));
        QCOMPARE(run.elapsed(), Duration::fromSeconds(25 * 3600));
    }
};

QTEST_GUILESS_MAIN(TestTimerSession)
#include "tst_timersession.moc"
