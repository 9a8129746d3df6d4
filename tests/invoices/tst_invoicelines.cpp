/*
 * Builds invoice lines from hand-made billable entries and checks the hours, cents, grouping and
 * totals that InvoiceLines and InvoiceDraft produce, and the numbers InvoiceNumber hands out. The
 * helpers make time entries on days of November 2026, whose amount comes from CalcAmount on rate
 * and length, and expenses with a fixed amount. InvoiceLines::Build takes a list, a grouping and a
 * rounding step. Its lines go into an InvoiceDraft whose Totals() gives net, tax and gross. Each
 * pattern passes PatternProblem before Next() is asked for a number.
 */
#include "base/SharedHelpers.h"
#include "invoices/InvoiceDraft.h"
#include "invoices/InvoiceLines.h"
#include "invoices/InvoiceMoney.h"
#include "invoices/InvoiceNumber.h"

#include <QTest>

namespace {

// Converts fractional minutes to milliseconds, truncating, so 0.3 minutes is 18000 ms.
Duration minutes(double m) {
    return Duration::fromMSecs(qint64(m * 60000));
}

// Keys the entry by day and project and uses the project and category keys as their names. The
// amount is computed with CalcAmount from rate and length, which is what an unrounded line bills.
BillableEntry time(int day, const char* project, const char* category, double mins, double rate) {
    BillableEntry e;
    e.key = QStringLiteral("T%1%2").arg(day).arg(QLatin1String(project));
    e.date = QDate(2026, 11, day);
    e.projectKey = QLatin1String(project);
    e.projectName = QLatin1String(project);
    e.categoryKey = QLatin1String(category);
    e.categoryName = QLatin1String(category);
    e.worked = minutes(mins);
    e.rate = rate;
    e.amount = CalcAmount(rate, e.worked);
    return e;
}

// An expense carries the item as its text and its amount as given, with no rate or length.
BillableEntry expense(int day, const char* item, double amount) {
    BillableEntry e;
    e.kind = BillableEntry::Kind::Expense;
    e.key = QStringLiteral("E%1").arg(day);
    e.date = QDate(2026, 11, day);
    e.text = QLatin1String(item);
    e.amount = amount;
    return e;
}

} // namespace

class TestInvoiceLines : public QObject {
    Q_OBJECT

private slots:
    // Each line is rounded half-up once. Without rounding a line bills the
    // entry's own amount and prints its hours to the hundredth.
    void aLineToTheCent_data() {
        // quantity is the hours printed on the line and cents what it bills. With a rounding step
        // the hours are rounded up to the step, and cents is hours times rate.
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("rate");
        QTest::addColumn<InvoiceRounding::Step>("rounding");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("cents");
        using S = InvoiceRounding::Step;
        QTest::newRow("an hour") << 60.0 << 80.0 << S::None << 1.0 << qint64(8000);
        // 20 minutes at 80 is 26.6667, billed as 2667 cents, while the hours print as 0.33.
        QTest::newRow("20 minutes print 0.33 h, bill 26.6667")
            << 20.0 << 80.0 << S::None << 0.33 << qint64(2667);
        // 30 minutes at 0.01 is 0.005, which goes up to 1 cent.
        QTest::newRow("half a cent goes up") << 30.0 << 0.01 << S::None << 0.5 << qint64(1);
        QTest::newRow("18 seconds print 0.01 h, bill 0.50")
            << 0.3 << 100.0 << S::None << 0.01 << qint64(50);
        // 1.5 h × 12345.6789 = 18518.51835, billed as 1851852 cents.
        QTest::newRow("rate with four decimals")
            << 90.0 << 12345.6789 << S::None << 1.5 << qint64(1851852);
        // 61 minutes rounds up to 66 (1.1 h) or 75 (1.25 h) by step, while 30 minutes already sits
        // on the half-hour step and stays.
        QTest::newRow("up to 6 minutes") << 61.0 << 100.0 << S::Up6 << 1.1 << qint64(11000);
        QTest::newRow("up to 15 minutes") << 61.0 << 100.0 << S::Up15 << 1.25 << qint64(12500);
        QTest::newRow("up to 30 minutes") << 30.0 << 100.0 << S::Up30 << 0.5 << qint64(5000);
        QTest::newRow("26 hours") << 1560.0 << 80.0 << S::None << 26.0 << qint64(208000);
        // 3650 days of 24 hours is 87600 h, and at 99999.99 that is 8,759,999,124.00, so cents
        // stay exact beyond 10^11.
        QTest::newRow("years at a large rate")
            << 60.0 * 24 * 3650 << 99999.99 << S::None << 87600.0 << qint64(875999912400);
    }
    void aLineToTheCent() {
        QFETCH(double, minutes);
        QFETCH(double, rate);
        QFETCH(InvoiceRounding::Step, rounding);
        QFETCH(double, quantity);
        QFETCH(qint64, cents);
        const QList<InvoiceLine> lines =
            InvoiceLines::Build({time(3, "Site", "Design", minutes, rate)},
                                InvoiceLines::Grouping::PerEntry, rounding)
                .lines;
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].quantity, quantity);
        QCOMPARE(lines[0].cents, cents);
    }

    // A group adds its entries' rounded times and splits by rate, and carries
    // the first and last day of its entries; expenses keep a line each, dated;
    // the totals are the printed lines' sums, tax half-up on them.
    void groupsAndTotals() {
        // By project with 15-minute steps, Site's two 7-minute entries at 80 each round to 0.25 h
        // and share one line of 0.5 h for days 2 to 3. Site's entry at 95 gets its own line, App's
        // 45 minutes at 80 make 6000, and Train's 12.345 bills 1235.
        const QList<BillableEntry> chosen{
            time(2, "Site", "Design", 7, 80), time(3, "Site", "Build", 7, 80),
            time(4, "Site", "Build", 60, 95), time(5, "App", "Design", 45, 80),
            expense(6, "Train", 12.345),      expense(7, "Fonts", 99.99)};
        const auto up15 = InvoiceRounding::Step::Up15;
        QList<InvoiceLine> byProject =
            InvoiceLines::Build(chosen, InvoiceLines::Grouping::ByProject, up15).lines;
        QStringList printed;
        for (const InvoiceLine& l : byProject)
            printed << QStringLiteral("%1-%2 %3 %4%5 %6")
                           .arg(l.firstDay.day())
                           .arg(l.lastDay.day())
                           .arg(l.description)
                           .arg(l.quantity)
                           .arg(l.unit)
                           .arg(l.cents);
        QCOMPARE(
            printed,
            (QStringList{QStringLiteral("5-5 App 0.75h 6000"), QStringLiteral("2-3 Site 0.5h 4000"),
                         QStringLiteral("4-4 Site 1h 9500"), QStringLiteral("6-6 Train 1pcs 1235"),
                         QStringLiteral("7-7 Fonts 1pcs 9999")}));
        // By category, Design's two entries at 80 share a line and Build splits into two lines by
        // rate, which with the two expenses again makes five.
        QCOMPARE(InvoiceLines::Build(chosen, InvoiceLines::Grouping::ByCategory, up15).lines.size(),
                 5);

        // Tax is 19 % of the net 30734 cents, which is 5839.46 and is taken half-up to 5839.
        InvoiceDraft draft;
        draft.lines = byProject;
        draft.taxRate = 19;
        const InvoiceTotals t = draft.Totals();
        QCOMPARE(t.net, qint64(6000 + 4000 + 9500 + 1235 + 9999));
        QCOMPARE(t.tax, qint64(5839)); // 5839.46
        QCOMPARE(t.gross, t.net + t.tax);
    }

    void numbers_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("next");
        // Next() is given 2026-12-13, so {YYYY} is 2026, and the running number follows the
        // highest given number of that year.
        QTest::newRow("first of the year")
            << QStringLiteral("{YYYY}-{NNNN}") << QStringList{} << QStringLiteral("2026-0001");
        QTest::newRow("after the highest, gaps and other years ignored")
            << QStringLiteral("{YYYY}-{NNNN}")
            << QStringList{QStringLiteral("2026-0007"), QStringLiteral("2026-0003"),
                           QStringLiteral("2025-0042"), QStringLiteral("X-9")}
            << QStringLiteral("2026-0008");
        // The running number outgrows its field width, so INV99 is followed by INV100.
        QTest::newRow("more digits than asked")
            << QStringLiteral("INV{NN}") << QStringList{QStringLiteral("INV99")}
            << QStringLiteral("INV100");
        // {YY} and {MM} fill as 26 and 12, and %, _, the point and the slash are kept as literal
        // text.
        QTest::newRow("month and signs taken as they are")
            << QStringLiteral("{YY}.{MM}/%_{N}") << QStringList{QStringLiteral("26.12/%_4")}
            << QStringLiteral("26.12/%_5");
    }
    void numbers() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, given);
        QFETCH(QString, next);
        QVERIFY(!InvoiceNumber::PatternProblem(pattern));
        QCOMPARE(InvoiceNumber::Next(pattern, QDate(2026, 12, 13), given), next);
    }

    // Patterns with no running number, with two of them, or empty are refused; the pattern is
    // printed if one passes.
    void patternsWithoutOneRunningNumberAreRefused() {
        for (const char* pattern : {"{YYYY}", "{N}-{NN}", ""})
            QVERIFY2(InvoiceNumber::PatternProblem(QLatin1String(pattern)), pattern);
    }
};

// Builds a main that runs the slots without creating any Qt application object.
QTEST_APPLESS_MAIN(TestInvoiceLines)
#include "tst_invoicelines.moc"
