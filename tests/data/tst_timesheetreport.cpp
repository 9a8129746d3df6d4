/*
 * Checks the timesheet report that dmData builds. PrepareTimesheetReport selects, filters and
 * orders the joined rows into MasterDataset, and ReporterGetValue then answers the report's
 * variables for the current row. Some variables keep running state across calls: DURATION adds a
 * row to the open group and to the grand amount, and TOTALDURATION closes the group. A new
 * PrepareTimesheetReport starts the totals again, so cases ask for the variables in the report's
 * own order. All cases share one database that SampleTimesheets seeds and restores, and each case
 * runs under UK English formats. The money cases compare the printed amounts with ExactDecimal
 * cent arithmetic and with the project totals that dmData computes separately.
 */
#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "base/TimesheetFigures.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "support/ExactDecimal.h"
#include "support/ProgramFixture.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"

#include <QTest>

#include <memory>

namespace {

// Midnight of the given day of March 2026 as a TDateTime, the form the report's date bounds take;
// the cases pass 0 where no bound is wanted.
TDateTime day(int d) {
    return DateTime::fromDate(QDate(2026, 3, d));
}

// The variable's value for the current row; "-" for a name left to the fields.
QString value(const char* name) {
    // Variables with running totals change state on each call, so asking for DURATION or
    // TOTALDURATION is a step of the report and not only a read.
    return dmData->ReporterGetValue(QLatin1String(name)).value_or(QStringLiteral("-"));
}

// Makes the row with this TS_PK current in the report's dataset and returns false when there is
// none; callers check the result with QVERIFY before they read any variable.
bool moveToKey(const QString& key) {
    return dmData->MasterDataset->locate(QStringLiteral("TS_PK"), key);
}

} // namespace

// Cases run in declaration order against the one shared fixture, and a data-driven case runs once
// for each row of its _data slot, with init before it and cleanup after it.
class TestTimesheetReport : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

private slots:
    // One database for every case; each case leaves the sample as it found it.
    void initTestCase() {
        // The fixture lives for the whole run and is released in cleanupTestCase; the sample rows
        // are added once here and not once per case.
        m_fixture = std::make_unique<ProgramFixture>();
        SampleTimesheets::add();
    }

    void init() {
        // Every expected text is written for en_GB: dd/MM/yyyy dates, comma grouping and long
        // dates such as "Tuesday, 3 March 2026". BuildFormatTexts is rerun after each locale
        // change so that the program's formats follow the new default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        BuildFormatTexts();
    }

    void cleanup() {
        // Undoes any rows a case added or changed, so the next case sees the sample as
        // selectsAndOrdersTheRows_data lists it. The locale then goes back to C and the format
        // texts are rebuilt from it.
        SampleTimesheets::restore();
        QLocale::setDefault(QLocale::c());
        BuildFormatTexts();
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void selectsAndOrdersTheRows_data() {
        // The columns follow PrepareTimesheetReport's arguments in order, and the last one holds
        // the expected TS_PK values of MasterDataset in row order.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("project");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<bool>("billableOnly");
        QTest::addColumn<QStringList>("keys");

        // all is a null QString, which the report reads as no filter on client or project; only
        // byDefault takes the initializer.
        const QString all, byDefault = QStringLiteral("DEFAULT");
        // T3 is left out because it is not billable; the next row includes it and places it
        // between T4 and T1.
        QTest::newRow("nothing asked: every billable row with a category, by client and project")
            << all << all << 0.0 << 0.0 << byDefault << true
            << QStringList{"{T4}", "{T1}", "{T2}", "{T6}", "{T5}"};
        QTest::newRow("non-billable rows included")
            << all << all << 0.0 << 0.0 << byDefault << false
            << QStringList{"{T4}", "{T3}", "{T1}", "{T2}", "{T6}", "{T5}"};
        // A lone start of day 3 selects only day 3's rows, the same list a lone end date gives
        // below, so a single bound is read as that one day.
        QTest::newRow("a start date alone: that whole day, 23:30 included")
            << all << all << day(3) << 0.0 << byDefault << true
            << QStringList{"{T1}", "{T2}", "{T5}"};
        QTest::newRow("an end date alone: that whole day")
            << all << all << 0.0 << day(3) << byDefault << true
            << QStringList{"{T1}", "{T2}", "{T5}"};
        // The range covers day 2 from its midnight through all of day 3, and T4, which belongs to
        // the next day, falls outside it.
        QTest::newRow("a range of days, both ends whole")
            << all << all << day(2) << day(3) << byDefault << false
            << QStringList{"{T3}", "{T1}", "{T2}", "{T5}"};
        // Web% matches a project under each client, so T5 of the second client joins Acme's
        // Website rows while the Audit row T4 drops out.
        QTest::newRow("a project pattern across clients")
            << all << QStringLiteral("Web%") << 0.0 << 0.0 << byDefault << false
            << QStringList{"{T3}", "{T1}", "{T2}", "{T5}"};
        QTest::newRow("a client with every project")
            << QStringLiteral("Acme Ltd") << all << 0.0 << 0.0 << byDefault << true
            << QStringList{"{T4}", "{T1}", "{T2}"};
        QTest::newRow("a client and a project")
            << QStringLiteral("Acme Ltd") << QStringLiteral("Website") << 0.0 << 0.0 << byDefault
            << true << QStringList{"{T1}", "{T2}"};
        // Without % the name is compared whole, so "Acme" does not match "Acme Ltd" and nothing is
        // selected even with non-billable rows allowed.
        QTest::newRow("a name without % must be whole")
            << QStringLiteral("Acme") << all << 0.0 << 0.0 << byDefault << false << QStringList{};
        // B% selects only the second client's rows, and T6 comes before T5 because of the
        // client-and-project order, not because of their keys.
        QTest::newRow("a client pattern") << QStringLiteral("B%") << all << 0.0 << 0.0 << byDefault
                                          << true << QStringList{"{T6}", "{T5}"};
        // Category leads the order, so T6 of the second client comes before T2 of the first and
        // the rows of one category stay together across clients.
        QTest::newRow("by category: category, client, project, start")
            << all << all << 0.0 << 0.0 << QStringLiteral("BYCATEGORY") << true
            << QStringList{"{T4}", "{T1}", "{T6}", "{T2}", "{T5}"};
        // BYDATE skips the project, so within Acme the Audit row T4 of 4 March follows both
        // Website rows of 3 March.
        QTest::newRow("by date: client, start")
            << all << all << 0.0 << 0.0 << QStringLiteral("BYDATE") << true
            << QStringList{"{T1}", "{T2}", "{T4}", "{T5}", "{T6}"};
    }

    void selectsAndOrdersTheRows() {
        QFETCH(QString, client);
        QFETCH(QString, project);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QString, grouping);
        QFETCH(bool, billableOnly);
        QFETCH(QStringList, keys);
        dmData->PrepareTimesheetReport(client, project, start, end, grouping, billableOnly);
        // QStringList equality is positional, so each row checks the order as well as which rows
        // were selected.
        QCOMPARE(SampleTimesheets::reportKeys(), keys);
    }

    // A row an invoice bills prints as any other unless billed rows are left out.
    void billedRowsLeftOutOnlyWhenAsked() {
        // T1 and T3 count as billed once they carry an invoice key; cleanup's restore removes it
        // again.
        TestSql::exec(QStringLiteral(
            "UPDATE TIMESHEET SET TS_INVOICE = '{INV}' WHERE TS_PK IN ('{T1}', '{T3}')"));
        // With the last argument left at its default, billed rows stay in and the order matches
        // the unfiltered list.
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("DEFAULT"),
                                       false);
        QCOMPARE(SampleTimesheets::reportKeys(),
                 (QStringList{"{T4}", "{T3}", "{T1}", "{T2}", "{T6}", "{T5}"}));
        // The extra true leaves out T1 and T3, the rows with an invoice, and the rest keep their
        // order.
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("DEFAULT"), false,
                                       true);
        QCOMPARE(SampleTimesheets::reportKeys(), (QStringList{"{T4}", "{T2}", "{T6}", "{T5}"}));
    }

    // A range ends at the first moment after its end date: a run started within
    // the end date's last second is in it, Audit's at the next midnight is not.
    void rangeEndsAtTheNextMidnight() {
        // {LAST} starts half a second before the midnight that ends day 3, runs 30 minutes and
        // bills at 60. It sorts after T2 because it starts later on the same day.
        SampleTimesheets::addTimesheet(QStringLiteral("{LAST}"), QStringLiteral("{WEBSITE}"),
                                       QStringLiteral("{ACME}"), QStringLiteral("{CODING}"),
                                       QDateTime(QDate(2026, 3, 3), QTime(23, 59, 59, 500)), 30, 60,
                                       true);
        // The range is the same as in the "range of days" row, but only billable rows are
        // selected.
        dmData->PrepareTimesheetReport(QString(), QString(), day(2), day(3),
                                       QStringLiteral("DEFAULT"), true);
        QCOMPARE(SampleTimesheets::reportKeys(), (QStringList{"{T1}", "{T2}", "{LAST}", "{T5}"}));
    }

    // The rows carry the columns of all four tables; a quote in a name is data.
    void rowsCarryEveryTableAndNamesAreQuoted() {
        // The client name holds an apostrophe and an ampersand, and it is passed below as the
        // client filter exactly as written.
        SampleTimesheets::addClient(QStringLiteral("{OB}"), QStringLiteral("O'Brien & Co"));
        SampleTimesheets::addProject(QStringLiteral("{OBP}"), QStringLiteral("{OB}"),
                                     QStringLiteral("Garden"));
        SampleTimesheets::addTimesheet(QStringLiteral("{X8}"), QStringLiteral("{OBP}"),
                                       QStringLiteral("{OB}"), QStringLiteral("{CODING}"),
                                       QDateTime(QDate(2026, 3, 9), QTime(9, 0)), 60, 50, true);
        dmData->PrepareTimesheetReport(QStringLiteral("O'Brien & Co"), QString(), 0, 0,
                                       QStringLiteral("DEFAULT"), true);
        // Only {X8} belongs to this client, so getting exactly that row shows the name was matched
        // as literal text.
        QCOMPARE(SampleTimesheets::reportKeys(), QStringList{"{X8}"});
        TClientDataset* rows = dmData->MasterDataset;
        // The project, category and timesheet columns are read from the same row that the client
        // filter matched.
        QCOMPARE(rows->asString(QStringLiteral("PR_NAME")), QStringLiteral("Garden"));
        QCOMPARE(rows->asString(QStringLiteral("CA_NAME")), QStringLiteral("Coding"));
        QCOMPARE(rows->asString(QStringLiteral("TS_NOTES")), QStringLiteral("Work of {X8}"));
    }

    // Another grouping text reads the same rows in no particular order.
    void anUnknownGroupingAddsNoOrder() {
        // Any grouping text other than the known ones is accepted.
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("OTHER"), true);
        QStringList keys = SampleTimesheets::reportKeys();
        // Sorting turns the check into one of membership: the result must hold the same five
        // billable rows that DEFAULT selects.
        keys.sort();
        QCOMPARE(keys, (QStringList{"{T1}", "{T2}", "{T4}", "{T5}", "{T6}"}));
    }

    // Names the report asks for, in the letter case it uses.
    void rowVariables_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // T4 runs 3 h 15 min; together with its 195.00 in groupAndGrandTotals, this gives a rate
        // of 60.
        QTest::newRow("duration in hours, minutes and seconds") << "{T4}"
                                                                << "DURATION"
                                                                << "03:15:00";
        QTest::newRow("duration in any case") << "{T5}"
                                              << "Duration"
                                              << "01:45:00";
        // T2 starts on 3 March and ends on 4 March, so the start and end date variables differ for
        // a run that crosses midnight.
        QTest::newRow("start date in the date format") << "{T2}"
                                                       << "TS_STARTDATE"
                                                       << "03/03/2026";
        QTest::newRow("start date in any case") << "{T2}"
                                                << "ts_startdate"
                                                << "03/03/2026";
        QTest::newRow("end date") << "{T2}"
                                  << "TS_ENDDATE"
                                  << "04/03/2026";
        // T1 runs from 09:00 to 11:00, two hours, and times print as hours and minutes without
        // seconds.
        QTest::newRow("start time") << "{T1}"
                                    << "TS_STARTTIME"
                                    << "09:00";
        QTest::newRow("end time in any case") << "{T1}"
                                              << "ts_EndTime"
                                              << "11:00";
        // T5 runs 1 h 45 min at 45.00, so its amount is 1.75 × 45 = 78.75.
        QTest::newRow("rate as billed") << "{T5}"
                                        << "RATE"
                                        << "45.00";
        QTest::newRow("the row's amount") << "{T5}"
                                          << "TOTALAMOUNT"
                                          << "78.75";
        // DURATION and the TS_ names match in any letter case, but RATE and TOTALAMOUNT match only
        // in capitals. A miss returns nullopt, which value() shows as "-".
        QTest::newRow("RATE only in capitals") << "{T5}"
                                               << "Rate"
                                               << "-";
        QTest::newRow("TOTALAMOUNT only in capitals") << "{T5}"
                                                      << "totalamount"
                                                      << "-";
        // Mixed-case names match only as written. T5's project has no start date, and that prints
        // as the empty text rather than "-".
        QTest::newRow("a project without dates") << "{T5}"
                                                 << "ProjectStartDate"
                                                 << "";
        QTest::newRow("exact case only") << "{T5}"
                                         << "PROJECTSTARTDATE"
                                         << "-";
        // A missing percentage prints as 0.00, whereas a missing date prints as empty.
        QTest::newRow("no percentage") << "{T5}"
                                       << "PercentComplete"
                                       << "0.00";
        // The rows' column names are not variables: CL_NAME is left to the report's fields.
        QTest::newRow("a field is the report's own") << "{T5}"
                                                     << "CL_NAME"
                                                     << "-";
        // StartDay is the en_GB long date of the row's start.
        QTest::newRow("the day started, for groups by day") << "{T2}"
                                                            << "StartDay"
                                                            << "Tuesday, 3 March 2026";
        QTest::newRow("StartDay in its own case only") << "{T2}"
                                                       << "STARTDAY"
                                                       << "-";
    }

    void rowVariables() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Each data row prepares the report afresh before moving to its key, so no running state
        // from another row's calls carries over.
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("DEFAULT"), true);
        QVERIFY(moveToKey(key));
        QCOMPARE(value(qPrintable(name)), expected);
    }

    // The rate prints with the decimals it is billed with: hours times the rate
    // printed is the amount printed.
    void rateAsBilled_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("expected");
        // 87.4567 keeps all four decimals, 12345.678 keeps three and gains en_GB thousands
        // grouping, and 45 is padded to the two-decimal minimum.
        QTest::newRow("four decimals") << 87.4567 << "87.4567";
        QTest::newRow("three, with grouping") << 12345.678 << "12,345.678";
        QTest::newRow("whole: two decimals") << 45.0 << "45.00";
    }
    void rateAsBilled() {
        QFETCH(double, rate);
        QFETCH(QString, expected);
        // The rate is written into T5's row before the report is prepared, so the printed rate
        // comes from the stored value.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_RATE = ? WHERE TS_PK = '{T5}'"),
                      {rate});
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("DEFAULT"), true);
        QVERIFY(moveToKey(QStringLiteral("{T5}")));
        const QString printed = value("RATE");
        // The rate goes back to 45 before the comparison, because a failing QCOMPARE returns from
        // the case at once.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_RATE = 45 WHERE TS_PK = '{T5}'"));
        QCOMPARE(printed, expected);
    }

    void projectVariables_data() {
        // The columns are QVariant so that a NULL date and a NULL percentage can be bound as
        // parameters.
        QTest::addColumn<QVariant>("startDate");
        QTest::addColumn<QVariant>("percent");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QString>("shownPercent");
        // 33.3333 rounds to two decimals, 99.995 rounds up to 100.00, -5 is raised to 0.00, and a
        // NULL date prints as the empty text.
        QTest::newRow("a date and a fraction")
            << QVariant(QDate(2026, 1, 15)) << QVariant(33.3333) << "15/01/2026"
            << "33.33";
        QTest::newRow("four significant digits") << QVariant() << QVariant(99.995) << ""
                                                 << "100.00";
        QTest::newRow("done") << QVariant() << QVariant(100.0) << ""
                              << "100.00";
        QTest::newRow("below zero shows zero") << QVariant() << QVariant(-5.0) << ""
                                               << "0.00";
    }

    void projectVariables() {
        QFETCH(QVariant, startDate);
        QFETCH(QVariant, percent);
        QFETCH(QString, shownDate);
        QFETCH(QString, shownPercent);
        // Start and end date are set to the same value, so one expected text serves both
        // variables.
        TestSql::exec(QStringLiteral("UPDATE PROJECT SET PR_STARTDATE = ?, PR_ENDDATE = ?, "
                                     "PR_PCTCOMPLETE = ? WHERE PR_PK = '{AUDIT}'"),
                      {startDate, startDate, percent});
        // Every selected row belongs to Audit, so whichever row is current reports the changed
        // project.
        dmData->PrepareTimesheetReport(QString(), QStringLiteral("Audit"), 0, 0,
                                       QStringLiteral("DEFAULT"), true);
        QCOMPARE(value("ProjectStartDate"), shownDate);
        QCOMPARE(value("ProjectEndDate"), shownDate);
        QCOMPARE(value("PercentComplete"), shownPercent);
    }

    // Where the locale's short date is in another order, the short date with a
    // four-digit year; the day alone, also of a moment that is not midnight
    // (its time is where the timer started, not the start the row holds now).
    void startDateInTheShortDateOfOtherLocales() {
        // The expected texts widen the year to four digits, while the month and day stay unpadded
        // and month-first.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // M/d/yy
        BuildFormatTexts();
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("DEFAULT"), true);
        QVERIFY(moveToKey(QStringLiteral("{T4}")));
        // T4 belongs to 4 March and prints with the month first, as 3/4/2026.
        QCOMPARE(value("TS_STARTDATE"), QStringLiteral("3/4/2026"));
        QVERIFY(moveToKey(QStringLiteral("{T2}")));
        QCOMPARE(value("TS_STARTDATE"), QStringLiteral("3/3/2026"));
    }

    // Each [DURATION] adds its row, each [TOTALDURATION] closes a group; the
    // grand totals cover the closed groups and every row added.
    void groupAndGrandTotals() {
        // Only Acme's billable rows are selected, in DEFAULT order: T4 in Audit, then T1 and T2 in
        // Website.
        dmData->PrepareTimesheetReport(QStringLiteral("Acme Ltd"), QString(), 0, 0,
                                       QStringLiteral("DEFAULT"), true);
        QStringList totals;
        // T1 gets only a DURATION call, so it joins the Website group that T2's TOTALDURATION
        // closes. T1's two hours plus T2's half hour give 02:30:00 and 150.00.
        for (const char* key : {"{T4}", "{T1}", "{T2}"}) { // Audit, then Website
            QVERIFY(moveToKey(QLatin1String(key)));
            value("DURATION");
            if (QLatin1String(key) != QLatin1String("{T1}"))
                totals << value("TOTALDURATION") << value("GroupAmount");
        }
        QCOMPARE(totals, (QStringList{"03:15:00", "195.00", "02:30:00", "150.00"}));
        // Closing a group resets it, so another TOTALDURATION with no rows added since then shows
        // zero.
        QCOMPARE(value("TOTALDURATION"), QStringLiteral("00:00:00"));
        // 03:15:00 + 02:30:00 = 05:45:00 and 195.00 + 150.00 = 345.00; unlike TOTALAMOUNT, the
        // grand amount name also matches in lower case.
        QCOMPARE(value("GTOTALDURATION"), QStringLiteral("05:45:00"));
        QCOMPARE(value("gtotalamount"), QStringLiteral("345.00"));

        // Another report starts from nothing.
        dmData->PrepareTimesheetReport(QString(), QStringLiteral("Books"), 0, 0,
                                       QStringLiteral("DEFAULT"), true);
        // The report is prepared but no DURATION is asked for, so both grand totals start at zero.
        QCOMPARE(value("GTOTALDURATION"), QStringLiteral("00:00:00"));
        QCOMPARE(value("GTOTALAMOUNT"), QStringLiteral("0.00"));
    }

    // A report without a group total never closes a group: its grand duration
    // stays 0 while the amount still counts every row.
    void withoutGroupTotalsTheGrandDurationStaysZero() {
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("DEFAULT"), true);
        // Every row is added through DURATION, but TOTALDURATION is never asked for.
        for (int row = 0; row < dmData->MasterDataset->recordCount(); ++row) {
            dmData->MasterDataset->moveTo(row);
            value("DURATION");
        }
        QCOMPARE(value("GTOTALDURATION"), QStringLiteral("00:00:00"));
        // 603.75 is the sum of the five billable amounts: 345.00 for Acme plus 78.75 for T5, which
        // leaves 180.00 for T6.
        QCOMPARE(value("GTOTALAMOUNT"), QStringLiteral("603.75"));
    }

    // Hours beyond a day, a total that counts every millisecond as the engine's
    // sum does, and a sum of a million or more to the cent.
    void largeTotals() {
        const QDateTime start(QDate(2026, 4, 1), QTime(8, 0));
        // L1 runs 99 hours plus 700 ms at 10000.0 an hour. The last argument is the milliseconds
        // beyond the whole minutes, split the same way as in totalsAgainstExactDecimals.
        SampleTimesheets::addTimesheet(QStringLiteral("{L1}"), QStringLiteral("{BOOKS}"),
                                       QStringLiteral("{BETA}"), QStringLiteral("{CODING}"), start,
                                       99 * 60, 10000.0, true, 700);
        SampleTimesheets::addTimesheet(QStringLiteral("{L2}"), QStringLiteral("{BOOKS}"),
                                       QStringLiteral("{BETA}"), QStringLiteral("{CODING}"),
                                       start.addDays(5), 65, 48.29, true, 900);
        // The stored amounts are set directly: 1234567.89 - 990000 = 244567.89 for L1 and 0 for
        // L2.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_AMOUNT = 1234567.89 - 990000 "
                                     "WHERE TS_PK = '{L1}'"));
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_AMOUNT = 0 WHERE TS_PK = '{L2}'"));
        // The range runs from 1 April through 6 April, the day L2 starts.
        dmData->PrepareTimesheetReport(QString(), QString(), DateTime::fromDate(start.date()),
                                       DateTime::fromDate(start.date().addDays(5)),
                                       QStringLiteral("DEFAULT"), true);
        QCOMPARE(SampleTimesheets::reportKeys(), (QStringList{"{L1}", "{L2}"}));
        QStringList rows;
        for (int row = 0; row < 2; ++row) {
            dmData->MasterDataset->moveTo(row);
            // Row durations drop the milliseconds, so 99:00:00.7 prints 99:00:00 and 01:05:00.9
            // prints 01:05:00.
            rows << value("DURATION");
        }
        QCOMPARE(rows, (QStringList{"99:00:00", "01:05:00"}));
        // The engine's sum of the rows, 100:05:01.6, shown to the second.
        QCOMPARE(value("TOTALDURATION"), QStringLiteral("100:05:01"));
        // The grand total equals the one group's total: the 0.6 s is dropped rather than rounded
        // up, and hours above 24 are not carried into days.
        QCOMPARE(value("GTOTALDURATION"), QStringLiteral("100:05:01"));
        // L2's zero adds nothing, and the amount prints with grouping as 244,567.89.
        QCOMPARE(value("GTOTALAMOUNT"), QStringLiteral("244,567.89"));
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_AMOUNT = 1234567.89 "
                                     "WHERE TS_PK = '{L1}'"));
        // An empty grouping text is accepted. Only L1 is added through DURATION before the read,
        // so L2's row in Books does not count.
        dmData->PrepareTimesheetReport(QString(), QStringLiteral("Books"), 0, 0, QString(), true);
        QVERIFY(moveToKey(QStringLiteral("{L1}")));
        value("DURATION");
        // An amount above a million prints with two group separators.
        QCOMPARE(value("GTOTALAMOUNT"), QStringLiteral("1,234,567.89"));
    }

    // Rows of a rate that leaves fractions of a cent: every total is the sum
    // of the amounts printed above it, not the rounded sum of the fractions.
    void totalsAddThePrintedCents() {
        // Two identical rows of one hour at 95.0, both on 1 April.
        const QDateTime start(QDate(2026, 4, 1), QTime(8, 0));
        for (const char* key : {"{C1}", "{C2}"}) {
            SampleTimesheets::addTimesheet(QLatin1String(key), QStringLiteral("{BOOKS}"),
                                           QStringLiteral("{BETA}"), QStringLiteral("{CODING}"),
                                           start, 60, 95.0, true);
            // Each stored amount carries a fraction of a cent, 9740666.6667, which prints rounded
            // as 9,740,666.67.
            TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_AMOUNT = 9740666.6667 "
                                         "WHERE TS_PK = ?"),
                          {QLatin1String(key)});
        }
        dmData->PrepareTimesheetReport(QString(), QString(), DateTime::fromDate(start.date()),
                                       DateTime::fromDate(start.date()), QStringLiteral("DEFAULT"),
                                       true);
        QStringList rows;
        for (int row = 0; row < 2; ++row) {
            dmData->MasterDataset->moveTo(row);
            value("DURATION");
            rows << value("TOTALAMOUNT");
        }
        QCOMPARE(rows, (QStringList{"9,740,666.67", "9,740,666.67"}));
        // The printed cents sum to 2 × 9,740,666.67 = 19,481,333.34; summing the raw amounts first
        // would give 19,481,333.3334 and print .33.
        QCOMPARE(value("GROUPAMOUNT"), QStringLiteral("19,481,333.34"));
        QCOMPARE(value("GTOTALAMOUNT"), QStringLiteral("19,481,333.34"));
        // The project's earnings are the same sum, in its listing and its panel.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PR = '{BOOKS}' AND TS_PK "
                                     "NOT IN ('{C1}', '{C2}')"));
        // Once the delete leaves only C1 and C2 in Books, both GetAllProjectTotals and
        // GetProjectTotals must format to the same 19,481,333.34.
        QCOMPARE(
            FormatAmount(dmData->GetAllProjectTotals().value(QStringLiteral("{BOOKS}")).Amount),
            QStringLiteral("19,481,333.34"));
        QCOMPARE(FormatAmount(
                     dmData->GetProjectTotals(QStringLiteral("YTD"), QStringLiteral("{BOOKS}"), 0)
                         .Amount),
                 QStringLiteral("19,481,333.34"));
    }

    // Rates of two and four decimals, runs of seconds and of hundreds of
    // hours, amounts as the timer and the dialog store them: each row prints
    // the amount of the exact decimal arithmetic, and every total, in the
    // report, the project's listing and its panel, is the sum of those cents.
    void totalsAgainstExactDecimals() {
        // Eight rates with two to four decimals, from 0.0001 up to 12345.6789.
        const QStringList rates{"0.57",  "1.13",    "2.01",       "10.04",
                                "54.11", "87.4567", "12345.6789", "0.0001"};
        // Lengths in milliseconds: 3 s, 59.5 s, 30 min, 26:00:01 and 399:59:03.5. Eight rates
        // times five lengths give 40 rows, keyed {X0} to {X39}.
        const QList<qint64> lengths{3000, 59500, 1800000, 93601000, 1439943500};
        const QDateTime start(QDate(2026, 4, 1), QTime(8, 0));
        QHash<QString, qint64> printed;
        qint64 sum = 0;
        for (const QString& rate : rates) {
            for (const qint64 msecs : lengths) {
                // printed.size() counts the rows made so far, so it numbers the key and picks the
                // dialog rows before this row is inserted.
                const QString key = QStringLiteral("{X%1}").arg(printed.size());
                const Duration length = Duration::fromMSecs(msecs);
                // Every other row as the dialog stores it: of the whole seconds, to the cent.
                const bool dialog = printed.size() % 2 != 0;
                // The reference amount comes from integer arithmetic on the rate text; for a
                // dialog row the length is first cut to whole seconds, so 59500 ms becomes 59000.
                const qint64 exact = ExactDecimal::Amount(ExactDecimal::TenThousandths(rate),
                                                          dialog ? msecs / 1000 * 1000 : msecs);
                // The stored amount is computed from the double rate: by TimesheetFigures::Amount
                // for dialog rows and by CalcAmount for the others.
                const double amount = dialog
                                          ? TimesheetFigures::Amount(true, rate.toDouble(), length)
                                          : CalcAmount(rate.toDouble(), length);
                // The length is split into whole minutes and the remaining milliseconds; for
                // example, 93601000 ms becomes 1560 minutes and 1000 ms.
                SampleTimesheets::addTimesheet(key, QStringLiteral("{BOOKS}"),
                                               QStringLiteral("{BETA}"), QStringLiteral("{CODING}"),
                                               start, int(msecs / 60000), rate.toDouble(), true,
                                               int(msecs % 60000));
                TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_AMOUNT = ? WHERE TS_PK = ?"),
                              {amount, key});
                // Both the expected print of each row and the running expected total come in cents
                // from the exact amount, so every total is checked against the sum of printed
                // cents.
                printed.insert(key, ExactDecimal::Cents(exact));
                sum += ExactDecimal::Cents(exact);
            }
        }
        // Formats cents with the default locale, en_GB during a case, with two decimals and
        // grouping: 1948133334 cents prints as 19,481,333.34.
        const auto money = [](qint64 cents) {
            return QLocale().toString(double(cents) / 100, 'f', 2);
        };
        // All 40 rows start on 1 April, so the one-day range selects exactly them, as the record
        // count check confirms.
        dmData->PrepareTimesheetReport(QString(), QString(), DateTime::fromDate(start.date()),
                                       DateTime::fromDate(start.date()), QStringLiteral("DEFAULT"),
                                       true);
        QCOMPARE(dmData->MasterDataset->recordCount(), int(printed.size()));
        for (int row = 0; row < int(printed.size()); ++row) {
            dmData->MasterDataset->moveTo(row);
            // Each row is added to the totals before its amount is read. The key is read from the
            // row because the report's order need not match the order of insertion.
            value("DURATION");
            const QString key = dmData->MasterDataset->value(QStringLiteral("TS_PK")).toString();
            QCOMPARE(key + QLatin1Char(' ') + value("TOTALAMOUNT"),
                     key + QLatin1Char(' ') + money(printed.value(key)));
        }
        // Every row falls in one group that is never closed, so the group amount and the grand
        // amount both equal the sum of the 40 printed amounts.
        QCOMPARE(value("GROUPAMOUNT"), money(sum));
        QCOMPARE(value("GTOTALAMOUNT"), money(sum));
        // STARTING WITH is the engine's prefix match; the delete leaves Books with only the {X
        // rows, so the project totals cover the same rows as the report.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PR = '{BOOKS}' AND TS_PK "
                                     "NOT STARTING WITH '{X'"));
        QCOMPARE(
            FormatAmount(dmData->GetAllProjectTotals().value(QStringLiteral("{BOOKS}")).Amount),
            money(sum));
        QCOMPARE(FormatAmount(
                     dmData->GetProjectTotals(QStringLiteral("YTD"), QStringLiteral("{BOOKS}"), 0)
                         .Amount),
                 money(sum));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a case.
QTEST_MAIN(TestTimesheetReport)
#include "tst_timesheetreport.moc"
