/*
 * Checks the dashboard's sums against the sample timesheets of one March: totals over days, bars
 * by day, week or month, and the step a period's length calls for. It also covers ranked shares by
 * client, project, person and tag, working days, unbilled work, overdue invoices and the period
 * compared before. One program fixture and one set of sample rows serve every test. Cleanup puts
 * the sample back and empties tags, invoices and payments, so rows one test adds or changes do not
 * reach the next. Most checks compare whole Figures (worked and billable lengths, cents and a row
 * count) built by the local helpers.
 */
#include "base/AmountCents.h"
#include "data/DashboardSums.h"
#include "data/TagStore.h"
#include "data/TdmData.h"
#include "invoices/InvoiceStore.h"
#include "lists/DashboardContent.h"
#include "lists/DashboardPeriod.h"
#include "support/ProgramFixture.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"

#include <QTest>

#include <memory>

using namespace DashboardSums;

namespace {

QDate march(int day) {
    return QDate(2026, 3, day);
}

// Whole minutes as a Duration. The count is widened to 64 bits before it is multiplied.
Duration minutes(int count) {
    return Duration::fromSeconds(qint64(count) * 60);
}

// The fields go in the order worked, billable, cents, rows, with both lengths given in minutes.
Figures figures(int worked, int billable, qint64 cents, int rows) {
    return {minutes(worked), minutes(billable), cents, rows};
}

// Each bar's worked length in whole minutes; any part of a minute is dropped.
QList<int> workedMinutes(const QList<Bucket>& buckets) {
    QList<int> list;
    for (const Bucket& bucket : buckets)
        list << int(bucket.figures.worked.msecs() / 60000);
    return list;
}

// A share's name, with '/owner' appended only when it has an owner, so projects read as
// 'project/client'.
QStringList names(const QList<Share>& shares) {
    QStringList list;
    for (const Share& share : shares)
        list << share.name + (share.owner.isEmpty() ? QString() : QLatin1Char('/') + share.owner);
    return list;
}

} // namespace

// Registered so these types can serve as columns of the data-driven tests.
Q_DECLARE_METATYPE(DashboardSums::Figures)
Q_DECLARE_METATYPE(DashboardSums::Step)
Q_DECLARE_METATYPE(DashboardSums::By)

// The dashboard's sums over the sample of March 2026 (see SampleTimesheets),
// each as the timesheet report adds the same rows.
class TestDashboardSums : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

private slots:
    // Runs once for the whole class, so the fixture and the sample rows stay in place for every
    // test.
    void initTestCase() {
        m_fixture = std::make_unique<ProgramFixture>();
        SampleTimesheets::add();
    }

    // Restores the sample rows a test changed and removes what tests add beside them. Payments,
    // which name their invoice in IP_IN, are deleted before the invoices.
    void cleanup() {
        SampleTimesheets::restore();
        TestSql::exec(QStringLiteral("DELETE FROM TAGS"));
        TestSql::exec(QStringLiteral("DELETE FROM INVOICEPAYMENT"));
        TestSql::exec(QStringLiteral("DELETE FROM INVOICE"));
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void totals_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<Figures>("expected");
        QTest::addColumn<double>("billableShare");
        // 750 minutes with 690 billable gives a share of 690 / 750 = 0.92.
        QTest::newRow("a week: every row whose category is there, one not billable")
            << march(2) << march(8) << figures(750, 690, 60375, 6) << 0.92;
        QTest::newRow("a day: its row of 23:30 stays on it, though it ends the next day")
            << march(3) << march(3) << figures(255, 255, 22875, 3) << 1.0;
        QTest::newRow("the next day: its row from midnight, not the night before's")
            << march(4) << march(4) << figures(195, 195, 19500, 1) << 1.0;
        // With no worked time the share is 0.
        QTest::newRow("the day before the first row: nothing, and no share")
            << march(1) << march(1) << figures(0, 0, 0, 0) << 0.0;
        QTest::newRow("a day of non-billable work alone")
            << march(2) << march(2) << figures(60, 0, 0, 1) << 0.0;
        // totals adds a row starting at 23:59:59.500 on the 9th: 15 minutes at 45 an hour is
        // 11.25, or 1125 cents. It counts on the day it starts.
        QTest::newRow("a row begun in the day's last second counts in it")
            << march(9) << march(9) << figures(15, 15, 1125, 1) << 1.0;
    }

    void totals() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(Figures, expected);
        QFETCH(double, billableShare);
        // Added before every data row; only the periods that include the 9th see it.
        SampleTimesheets::addTimesheet(QStringLiteral("{LATE}"), QStringLiteral("{BOOKS}"),
                                       QStringLiteral("{BETA}"), QStringLiteral("{CODING}"),
                                       QDateTime(march(9), QTime(23, 59, 59, 500)), 15, 45, true);
        DashboardContent content;
        // The day bars over the period are summed into one Figures.
        content.totals = Total(Buckets({from, to}, Step::Day));
        QCOMPARE(content.totals, expected);
        QCOMPARE(content.BillableShare(), billableShare);
    }

    // Each amount to the cent as the report prints it (2.315 is 2.32, though
    // the double lies below it), and the length to the millisecond.
    void amountsAndLengthsAddUpAsTheReportAddsThem() {
        // Each amount is rounded to the cent on its own: 0.125 gives 13 and 1.005 gives 101, so
        // the three make 232 + 13 + 101 = 346 cents.
        const double amounts[] = {2.315, 0.125, 1.005};
        qint64 cents = 0;
        for (int i = 0; i < 3; ++i) {
            const QString key = QStringLiteral("{R%1}").arg(i);
            // Each row is ten minutes at 45 an hour plus 333 ms, as the length check below
            // confirms. Its amount is then overwritten by hand.
            SampleTimesheets::addTimesheet(key, QStringLiteral("{BOOKS}"), QStringLiteral("{BETA}"),
                                           QStringLiteral("{CODING}"),
                                           QDateTime(march(10), QTime(9 + i, 0)), 10, 45, true,
                                           333);
            TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_AMOUNT = ? WHERE TS_PK = ?"),
                          {amounts[i], key});
            cents += AmountCents(amounts[i]);
        }
        QCOMPARE(cents, 346);
        // The day's cents must equal the per-row rounding. Rounding the summed 3.445 once would
        // give at most 345.
        const Figures sum = Total(Buckets({march(10), march(10)}, Step::Day));
        QCOMPARE(sum.cents, cents);
        // Three rows of 600,000 + 333 ms each make 1,800,999 ms.
        QCOMPARE(sum.worked, Duration::fromMSecs(3 * (600000 + 333)));
    }

    void buckets_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("lastBar");
        QTest::addColumn<Step>("step");
        QTest::addColumn<QDate>("firstEnd");
        QTest::addColumn<QList<int>>("minutes");
        // Seven day bars, with empty days kept at 0. Their minutes add up to the week's 750.
        QTest::newRow("days of a week, those without work too")
            << march(2) << march(8) << QDate() << Step::Day << march(2)
            << QList<int>{60, 255, 195, 240, 0, 0, 0};
        // lastBar stretches the bars to the 8th, but days after 'to' get no work: the 5th's 240
        // minutes become 0.
        QTest::newRow("a week begun: bars to its end, the work of its days alone")
            << march(2) << march(4) << march(8) << Step::Day << march(2)
            << QList<int>{60, 255, 195, 0, 0, 0, 0};
        // The 1st is a Sunday, so the first week bar holds that day alone. The week from Monday
        // the 2nd holds all 750 minutes, and six bars reach the 31st.
        QTest::newRow("weeks from Monday, the first cut at the month's first day")
            << march(1) << march(31) << QDate() << Step::Week << march(1)
            << QList<int>{0, 750, 0, 0, 0, 0};
        // Twelve month bars; the first ends on January's last day.
        QTest::newRow("months of a year")
            << QDate(2026, 1, 1) << QDate(2026, 12, 31) << QDate() << Step::Month
            << QDate(2026, 1, 31) << QList<int>{0, 0, 750, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }

    void buckets() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, lastBar);
        QFETCH(Step, step);
        QFETCH(QDate, firstEnd);
        QFETCH(QList<int>, minutes);
        // With a null lastBar, std::max picks 'to', so the last bar ends at 'to'.
        const QList<Bucket> bars = Buckets({from, to}, step, lastBar);
        QCOMPARE(workedMinutes(bars), minutes);
        QCOMPARE(bars.constFirst().days.from, from);
        QCOMPARE(bars.constFirst().days.to, firstEnd);
        QCOMPARE(bars.constLast().days.to, std::max(lastBar, to));
    }

    // The step follows the period's length in days, counting both ends. 31 days stay daily and 32
    // go weekly. The 1st of January to the 2nd of July is 183 days and still weekly; one day more
    // goes monthly.
    void stepsFollowTheLength() {
        QCOMPARE(StepOf({march(1), march(31)}), Step::Day);
        QCOMPARE(StepOf({march(1), QDate(2026, 4, 1)}), Step::Week);
        QCOMPARE(StepOf({QDate(2026, 1, 1), QDate(2026, 7, 2)}), Step::Week);
        QCOMPARE(StepOf({QDate(2026, 1, 1), QDate(2026, 7, 3)}), Step::Month);
    }

    void shares_data() {
        QTest::addColumn<By>("by");
        QTest::addColumn<QStringList>("ranked");
        QTest::addColumn<Figures>("first");
        // The first client has 405 of the week's 750 minutes, 345 of them billable, in 4 rows. The
        // other client has the remaining 345 minutes.
        QTest::newRow("clients") << By::Client << QStringList{"Acme Ltd", "Beta Corp"}
                                 << figures(405, 345, 34500, 4);
        // Ranked largest first; the first project holds a single row of 240 minutes.
        QTest::newRow("projects, each with its client")
            << By::Project
            << QStringList{"Books/Beta Corp", "Audit/Acme Ltd", "Website/Acme Ltd",
                           "Webinar/Beta Corp", "Web shop/Acme Ltd"}
            << figures(240, 240, 18000, 1);
    }

    void shares() {
        QFETCH(By, by);
        QFETCH(QStringList, ranked);
        QFETCH(Figures, first);
        const QList<Share> found = Shares(by, {march(2), march(8)});
        QCOMPARE(names(found), ranked);
        QCOMPARE(found.constFirst().figures, first);
    }

    // Each person's time, as a manager sees it on a server: here each
    // client's rows are one person's, so each person has their client's figures.
    void sharesOfPeople() {
        // Every row goes to one person, then the first client's rows go to another. Each person's
        // share then matches one client's.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_USER = 'ben'"));
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_USER = 'anna' WHERE TS_CL = "
                                     "(SELECT CL_PK FROM CLIENT WHERE CL_NAME = 'Acme Ltd')"));
        const Period week{march(2), march(8)};
        const QList<Share> people = Shares(By::Person, week);
        const QList<Share> clients = Shares(By::Client, week);
        QCOMPARE(names(people), (QStringList{"anna", "ben"}));
        QCOMPARE(people.size(), clients.size());
        // The lists are compared by index, so both must also be ranked in the same order.
        for (qsizetype i = 0; i < people.size(); ++i)
            QCOMPARE(people[i].figures, clients[i].figures);
    }

    // A row counts under each of its tags, one without a tag under none, and
    // a row the report leaves out (its category is gone) under none either.
    void tagShares() {
        // Replaces one timesheet's tags, found by its key.
        const auto tag = [](const char* row, const QStringList& names) {
            TagStore::Set(TaggedRows::Timesheets, QLatin1String(row), names);
        };
        tag("{T1}", {"design", "urgent"});
        tag("{T2}", {"design"});
        tag("{T3}", {"design"});
        tag("{T6}", {"urgent"});
        tag("{T7}", {"design"});
        const QList<Share> found = Shares(By::Tag, {march(2), march(8)});
        // urgent ranks first with 360 minutes against design's 210, although design tags more
        // rows.
        QCOMPARE(names(found), (QStringList{"urgent", "design"}));
        // T1 counts under both tags. design tags four rows but counts only three; one of them is
        // the row the report leaves out.
        QCOMPARE(found.at(0).figures, figures(360, 360, 30000, 2));
        QCOMPARE(found.at(1).figures, figures(210, 150, 15000, 3));
        // The share's key is the tag's own key as TagStore gives it.
        QCOMPARE(found.at(1).key, TagStore::KeyOf(QStringLiteral("design")));
    }

    // Monday to Friday, and a weekend day only once it has work, however
    // many rows it has and whatever the bars.
    void workingDays() {
        const auto days = [](const Period& period, Step step) {
            return WorkingDays(period, Buckets(period, step));
        };
        // The week has five weekdays, and March has 22.
        QCOMPARE(days({march(2), march(8)}, Step::Day), 5);
        QCOMPARE(days({march(1), march(31)}, Step::Week), 22);
        // Two rows on Saturday the 7th.
        for (const char* key : {"{SAT1}", "{SAT2}"})
            SampleTimesheets::addTimesheet(QLatin1String(key), QStringLiteral("{BOOKS}"),
                                           QStringLiteral("{BETA}"), QStringLiteral("{CODING}"),
                                           QDateTime(march(7), QTime(10, 0)), 60, 45, true);
        // Two rows on the Saturday add one day, not two, under day bars and week bars alike.
        QCOMPARE(days({march(2), march(8)}, Step::Day), 6);
        QCOMPARE(days({march(1), march(31)}, Step::Week), 23);
    }

    // Billable work no invoice bills, of any day, as a new invoice finds it (the
    // row whose category is gone too); issued invoices past their due date with
    // what is left to pay of them.
    void waitingToBeBilledAndPaid() {
        QCOMPARE(Unbilled(), figures(750, 750, 66375, 6));
        TestSql::exec(
            QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = '{A}' WHERE TS_PK = '{T1}'"));
        // Billing T1 takes away its 120 minutes and 12000 cents.
        QCOMPARE(Unbilled(), figures(630, 630, 54375, 5));

        const auto invoice = [](const char* key, const char* status, const QDate& due,
                                double gross) {
            TestSql::exec(
                QStringLiteral("INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_STATUS, "
                               "IN_DUEDATE, IN_GROSS) VALUES (?, ?, ?, ?, ?)"),
                {QLatin1String(key), QLatin1String(key), QLatin1String(status), due, gross});
        };
        // A fell due the day before with 30 of it paid, leaving 70.10. B falls due on the 10th
        // itself, so it is not overdue yet. C is paid, and D, though past due, is fully paid. That
        // leaves one invoice and 7010 cents.
        invoice("{A}", "Issued", march(9), 100.10);
        invoice("{B}", "Issued", march(10), 50);
        invoice("{C}", "Paid", march(1), 80);
        invoice("{D}", "Issued", march(1), 40);
        TestSql::exec(QStringLiteral("INSERT INTO INVOICEPAYMENT (IP_PK, IP_IN, IP_DATE, "
                                     "IP_AMOUNT) VALUES ('{P1}', '{A}', ?, 30)"),
                      {march(5)});
        TestSql::exec(QStringLiteral("INSERT INTO INVOICEPAYMENT (IP_PK, IP_IN, IP_DATE, "
                                     "IP_AMOUNT) VALUES ('{P2}', '{D}', ?, 40)"),
                      {march(5)});
        const InvoiceStore::OverdueSum overdue = InvoiceStore::Overdue(march(10));
        QCOMPARE(overdue.count, 1);
        QCOMPARE(overdue.cents, 7010);
    }

    void firstDay() {
        // The sample's first row is on the 2nd.
        QCOMPARE(FirstDay(), march(2));
        // The period of the last caption starts at that first day.
        QCOMPARE(DashboardPeriod::Of(DashboardPeriod::Captions().size() - 1, march(10)).from,
                 march(2));
    }

    void previousPeriod_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("previousFrom");
        QTest::addColumn<QDate>("previousTo");
        QTest::newRow("this week so far: the same days of the week before")
            << march(2) << march(5) << QDate(2026, 2, 23) << QDate(2026, 2, 26);
        QTest::newRow("this month so far: the same days of the month before")
            << march(1) << march(10) << QDate(2026, 2, 1) << QDate(2026, 2, 10);
        QTest::newRow("a whole month: the whole month before")
            << march(1) << march(31) << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        // February's 28 days compare with all 31 of January's.
        QTest::newRow("a whole short month: the whole longer one before")
            << QDate(2026, 2, 1) << QDate(2026, 2, 28) << QDate(2026, 1, 1) << QDate(2026, 1, 31);
        QTest::newRow("this year so far: the same days of the year before")
            << QDate(2026, 1, 1) << march(10) << QDate(2025, 1, 1) << QDate(2025, 3, 10);
        // The ten days from the 4th to the 13th look back at the ten days that end on the 3rd,
        // starting on February 22.
        QTest::newRow("other days: as many days just before")
            << march(4) << march(13) << QDate(2026, 2, 22) << march(3);
    }

    void previousPeriod() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, previousFrom);
        QFETCH(QDate, previousTo);
        const Period previous = DashboardPeriod::Previous({from, to});
        QCOMPARE(previous.from, previousFrom);
        QCOMPARE(previous.to, previousTo);
    }
};

QTEST_MAIN(TestDashboardSums)
#include "tst_dashboardsums.moc"
