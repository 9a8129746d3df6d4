/*
 * Checks the budget use the database sums for each project that has a budget, and the alerts
 * raised from that use. Each test starts from a new program fixture holding one client, four
 * projects with different kinds of budget, and timesheets placed around month ends.
 * BudgetUses::All gives each budget's use for the period that contains a given day. The tests
 * flatten that result into sorted text lines, so the order it comes in does not matter.
 * BudgetAlerts::Due takes those uses with thresholds and a moment; its result is compared in the
 * order it returns, together with the rows it keeps in BUDGETALERT.
 */
#include "data/BudgetAlerts.h"
#include "data/BudgetUse.h"
#include "data/TdmData.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QTest>

#include <memory>

namespace {

// A project of the client {C} with its budget: hours, money, monthly or not.
void addProject(const char* key, double hours, double amount, bool monthly) {
    // The key also serves as the project's name, and the monthly flag is stored as 'Y' or 'N'.
    TestSql::exec(
        QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_BUDGETHOURS, "
                       "PR_BUDGETAMOUNT, PR_BUDGETMONTHLY) VALUES (?, '{C}', ?, ?, ?, ?)"),
        {QLatin1String(key), QLatin1String(key), hours, amount,
         monthly ? QStringLiteral("Y") : QStringLiteral("N")});
}

// A timesheet started at `start` ("yyyy-MM-dd hh:mm") of so many minutes.
void addTimesheet(const char* key, const char* project, const char* start, int minutes,
                  double amount, bool billable = true) {
    // The length is stored as a timestamp that many minutes after day zero (1899-12-30), so 240
    // minutes is 04:00 on that day. Billable is stored as 1 or 0.
    TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_STARTDATE, "
                                 "TS_DURATION, TS_AMOUNT, TS_BILLABLE) VALUES (?, ?, '{C}', ?, "
                                 "DATEADD(? MINUTE TO CAST('1899-12-30' AS TIMESTAMP)), ?, ?)"),
                  {QLatin1String(key), QLatin1String(project), QLatin1String(start), minutes,
                   amount, billable ? 1 : 0});
}

// Each use becomes 'project period hours amount share': hours and amount with two decimals, and
// the share rounded to a whole percent. The first arg call fills %1 to %4 and the second fills %5.
// The lines are sorted, so the comparison ignores the order All returns.
QStringList shown(const QList<BudgetUse>& uses) {
    QStringList lines;
    for (const BudgetUse& use : uses)
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(use.project, use.period, QString::number(use.usedHours, 'f', 2),
                          QString::number(use.usedAmount, 'f', 2))
                     .arg(qRound(use.share));
    lines.sort();
    return lines;
}

// Each alert becomes 'project threshold'. The lines stay in the order Due returns them, so the
// tests check that order as well.
QStringList told(const QList<BudgetAlerts::Alert>& alerts) {
    QStringList lines;
    for (const BudgetAlerts::Alert& alert : alerts)
        lines << alert.use.project + QLatin1Char(' ') + QString::number(alert.threshold);
    return lines;
}

} // namespace

// What each budget's period used, as the database sums it, and the alerts
// that come of it.
class TestBudgetUse : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

private slots:
    // init runs before each test function. A new fixture each time keeps the timesheets and alert
    // rows one test adds from reaching the other.
    void init() {
        m_fixture = std::make_unique<ProgramFixture>();
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        addProject("H", 10, 0, false);   // ten hours for the whole project
        addProject("M", 0, 1000, true);  // 1,000 a month
        addProject("B", 10, 100, false); // both: the larger share counts
        addProject("N", 0, 0, false);    // none: not listed
        // H has four billable hours and two non-billable ones. Against ten hours that is 60 % when
        // both count and 40 % without the non-billable two.
        addTimesheet("h1", "H", "2026-11-30 10:00", 240, 40);
        addTimesheet("h2", "H", "2026-12-01 09:00", 120, 0, false);
        // M's rows bracket month ends. m1 starts on the last day of November and counts there (3
        // h, 300). m2 and m3 both count in December: 1 h + 5 h, and 100 + 500 = 600, which is 60 %
        // of 1,000.
        addTimesheet("m1", "M", "2026-11-30 23:30", 180, 300); // ends in December
        addTimesheet("m2", "M", "2026-12-01 00:10", 60, 100);
        addTimesheet("m3", "M", "2026-12-31 23:59", 300, 500);
        // B's one hour of ten is 10 %, but 90 of 100 is 90 %, so its share is 90.
        addTimesheet("b1", "B", "2026-12-02 08:00", 60, 90);
        addTimesheet("n1", "N", "2026-12-02 08:00", 480, 800);
    }
    void cleanup() { m_fixture.reset(); }

    void usesSumTheBudgetsPeriod_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("countNonBillable");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("December: a run counts in the month it started")
            << QDate(2026, 12, 15) << true
            << QStringList{"B ALL 1.00 90.00 90", "H ALL 6.00 40.00 60",
                           "M 2026-12 6.00 600.00 60"};
        QTest::newRow("November: the month's own rows")
            << QDate(2026, 11, 30) << true
            << QStringList{"B ALL 1.00 90.00 90", "H ALL 6.00 40.00 60",
                           "M 2026-11 3.00 300.00 30"};
        // M has no rows in January, yet it is still listed, with zero use for the new month. The
        // budgets that cover the whole project keep their sums.
        QTest::newRow("January: nothing yet")
            << QDate(2027, 1, 1) << true
            << QStringList{"B ALL 1.00 90.00 90", "H ALL 6.00 40.00 60", "M 2027-01 0.00 0.00 0"};
        // Only H has non-billable time. Its hours fall from 6 to 4, while its amount stays 40
        // because the non-billable row carries no amount.
        QTest::newRow("non-billable time left out")
            << QDate(2026, 12, 15) << false
            << QStringList{"B ALL 1.00 90.00 90", "H ALL 4.00 40.00 40",
                           "M 2026-12 6.00 600.00 60"};
    }

    void usesSumTheBudgetsPeriod() {
        QFETCH(QDate, today);
        QFETCH(bool, countNonBillable);
        QFETCH(QStringList, expected);
        QCOMPARE(shown(BudgetUses::All(today, countNonBillable)), expected);
    }

    // Each threshold once per period, kept in the database; again after edits
    // brought the use below it and then above it once more.
    void alertsComeOncePerPeriodAndAgainAfterFallingBelow() {
        // The moment given to Due stays fixed, even for the January calls; only the day passed to
        // All picks the period.
        const QList<int> thresholds{50, 80, 100};
        const QDateTime now(QDate(2026, 12, 15), QTime(10, 0));
        const auto due = [&](const QDate& today) {
            return told(BudgetAlerts::Due(BudgetUses::All(today, true), thresholds, now));
        };
        const QDate december(2026, 12, 15);
        // Only the highest threshold a use has reached is told: B at 90 % gives 80, not 50 as
        // well. Both are kept, though, as the BUDGETALERT rows checked below show.
        QCOMPARE(due(december), (QStringList{"B 80", "H 50", "M 50"}));
        QCOMPARE(due(december), QStringList()); // told already, as after a restart
        // Three more hours take H from 6 to 9 of 10, which is 90 %.
        addTimesheet("h3", "H", "2026-12-03 09:00", 180, 0);
        QCOMPARE(due(december), QStringList{"H 80"});
        // Removing h3 brings H back to 60 %, and nothing is told. The next rise to 90 % tells 80
        // again, so a threshold the use has fallen below counts as not yet told.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PK = 'h3'"));
        QCOMPARE(due(december), QStringList());
        addTimesheet("h4", "H", "2026-12-04 09:00", 180, 0);
        QCOMPARE(due(december), QStringList{"H 80"});
        addTimesheet("h5", "H", "2026-12-05 09:00", 60, 0);
        // Ten hours of ten is 100 %.
        QCOMPARE(due(december), QStringList{"H 100"});
        // The month's budget starts afresh: its 50 % comes again in January.
        QCOMPARE(due(QDate(2027, 1, 5)), QStringList());
        // 550 of 1,000 is 55 % of January's budget.
        addTimesheet("m4", "M", "2027-01-04 09:00", 60, 550);
        QCOMPARE(due(QDate(2027, 1, 5)), QStringList{"M 50"});
        // The rows sort as text, so 'H ALL 100' comes before 'H ALL 50'. H's 80 appears once,
        // although it was told twice.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT BA_PR || ' ' || BA_PERIOD || ' ' || "
                                                "BA_THRESHOLD FROM BUDGETALERT ORDER BY 1")),
                 (QStringList{"B ALL 50", "B ALL 80", "H ALL 100", "H ALL 50", "H ALL 80",
                              "M 2026-12 50", "M 2027-01 50"}));
        // A deleted project takes its alerts along.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PR = 'B'"));
        // B's timesheets were removed first. Only BUDGETALERT is checked after the project row
        // goes.
        TestSql::exec(QStringLiteral("DELETE FROM PROJECT WHERE PR_PK = 'B'"));
        QCOMPARE(
            TestSql::value(QStringLiteral("SELECT COUNT(*) FROM BUDGETALERT WHERE BA_PR = 'B'"))
                .toInt(),
            0);
    }
};

QTEST_GUILESS_MAIN(TestBudgetUse)
#include "tst_budgetuse.moc"
