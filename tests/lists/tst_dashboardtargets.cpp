/*
 * Checks the target that DashboardCharts::AgainstTarget pairs with a single bar of 5.5 worked
 * hours, for a week, a shortened week, days and a month. Working days run Monday to Friday, with
 * targets of 7.5 hours a day and 36 hours a week.
 */
#include "lists/DashboardCharts.h"

#include <QTest>

// Lets the Step enum serve as a test data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(DashboardSums::Step)

// The dashboard's bars of hours against the targets of the options.
class TestDashboardTargets : public QObject {
    Q_OBJECT

private slots:
    void eachBarHasItsTarget_data() {
        QTest::addColumn<DashboardSums::Step>("step");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<double>("target");
        using DashboardSums::Step;
        // Monday to Friday, 7.5 hours a day, 36 a week.
        QTest::newRow("a whole week: the week's target")
            << Step::Week << QDate(2026, 12, 14) << QDate(2026, 12, 20) << 36.0;
        // Wednesday 16 to Sunday 20 December holds three working days: 3 × 7.5 = 22.5, not the
        // week's 36.
        QTest::newRow("a week cut short by the period: its working days")
            << Step::Week << QDate(2026, 12, 16) << QDate(2026, 12, 20) << 22.5;
        QTest::newRow("a working day")
            << Step::Day << QDate(2026, 12, 18) << QDate(2026, 12, 18) << 7.5;
        QTest::newRow("a Saturday")
            << Step::Day << QDate(2026, 12, 19) << QDate(2026, 12, 19) << 0.0;
        // December 2026 runs from a Tuesday to a Thursday: 4 + 5 + 5 + 5 + 4 weekdays = 23, and 23
        // × 7.5 = 172.5.
        QTest::newRow("a month of 23 working days")
            << Step::Month << QDate(2026, 12, 1) << QDate(2026, 12, 31) << 172.5;
    }

    void eachBarHasItsTarget() {
        QFETCH(DashboardSums::Step, step);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(double, target);
        ReminderSettings targets;
        targets.workDays = {1, 2, 3, 4, 5};
        targets.dayTargetHours = 7.5;
        targets.weekTargetHours = 36;
        DashboardContent content;
        content.step = step;
        DashboardSums::Bucket bucket;
        bucket.days = {from, to};
        // 5 h 30 min worked gives the 5.5 expected as the first value.
        bucket.figures.worked = Duration::fromSeconds(5 * 3600 + 1800);
        content.buckets << bucket;
        const ChartData data = DashboardCharts::AgainstTarget(content, targets);
        QCOMPARE(data.series, (QStringList{"Worked", "Target"}));
        QCOMPARE(data.categories.size(), 1);
        QCOMPARE(data.categories.first().values, (QList<double>{5.5, target}));
    }
};

QTEST_MAIN(TestDashboardTargets)
#include "tst_dashboardtargets.moc"
