/*
 * Checks TimerHold, a scoped guard on a QTimer. While it lives no tick is delivered; when it is
 * destroyed at most one tick stands for all that fell due, and the timer then runs on. The inner
 * braces bound the hold's lifetime.
 */
#include "platform/TimerHold.h"

#include <QTest>
#include <QTimer>

class TestTimerHold : public QObject {
    Q_OBJECT

private slots:
    // No tick while held; one for all that fell due, as the hold ends; then on as before.
    void heldTicksComeOnceAfterwards_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("afterHold");
        // A 10 ms interval in a 100 ms hold lets several ticks fall due, expected as one; at 60000
        // ms none fall due.
        QTest::newRow("ticks fell due") << 10 << 1;
        QTest::newRow("none fell due") << 60000 << 0;
    }

    void heldTicksComeOnceAfterwards() {
        QFETCH(int, interval);
        QFETCH(int, afterHold);
        QTimer timer;
        int ticks = 0;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(interval);
        {
            const TimerHold hold(&timer);
            QTest::qWait(100);
            QCOMPARE(ticks, 0);
        }
        // Checked right after the scope, with no event processing, so the single tick must come
        // from the hold's destruction itself.
        QCOMPARE(ticks, afterHold);
        if (afterHold)
            QTRY_VERIFY(ticks > 1);
    }

    void aStoppedTimerGetsNoTick() {
        QTimer timer;
        int ticks = 0;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(10);
        {
            const TimerHold hold(&timer);
            QTest::qWait(50);
            // Stopping the timer during the hold means no tick at its end.
            timer.stop();
        }
        QCOMPARE(ticks, 0);
    }
};

QTEST_GUILESS_MAIN(TestTimerHold)
#include "tst_timerhold.moc"
