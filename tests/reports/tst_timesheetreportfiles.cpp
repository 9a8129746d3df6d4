/*
 * Fills the custom timesheet report files from a sample database through the program's own report
 * preparation, then shows each in the preview. The texts read from the built pages are compared
 * with the expected rows, group totals, grand totals and page footers. init builds a program
 * fixture with sample timesheets, a UK English locale and company options, and installs the four
 * report files. cleanup tears the fixture down and restores the C locale, rebuilding the format
 * texts. show() catches the preview as a modal dialog, collects its texts, can trigger a page
 * set-up rebuild, and rejects the dialog so the report call returns.
 */
#include "support/ModalQueue.h"

#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "data/TagStore.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "platform/DurationText.h"
#include "reports/CustomTimesheetReport.h"
#include "reports/ReportPreview.h"
#include "support/ProgramFixture.h"
#include "support/ReportTexts.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// The report files of the custom timesheet report, filled from the database as
// the program fills them and read back from the pages the preview shows.
class TestTimesheetReportFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;

    // The texts of the report in the preview; with rebuild, those after a new
    // page set-up too.
    QList<QStringList> show(const QString& reportName, bool rebuild = false) {
        // The first queued handler receives the preview itself. For a rebuild, it queues the
        // set-up dialog's answer before triggering the action, so that inner dialog finds its
        // answer waiting.
        QList<QStringList> shown;
        ModalQueue modals;
        modals.add([&shown, rebuild](QDialog& d) {
            auto& preview = static_cast<ReportPreview&>(d);
            shown << ReportTexts(preview.pages());
            if (rebuild) {
                ModalQueue setup;
                setup.add([](QDialog& s) {
                    s.findChild<QRadioButton*>(QStringLiteral("PortraitButton"))->setChecked(true);
                    s.accept();
                });
                preview.findChild<QAction*>(QStringLiteral("PageSetupAction"))->trigger();
                shown << ReportTexts(preview.pages());
            }
            // Rejecting closes the preview so that ShowCustomTimesheetReport can return.
            d.reject();
        });
        // QVERIFY issues a bare return, which a function returning a list cannot take, so the
        // check runs inside a void lambda.
        [&] {
            QVERIFY(ShowCustomTimesheetReport(reportName, QStringLiteral("The criteria"), nullptr));
        }();
        // If the report never reached the preview, the list is empty, and callers' value(0) then
        // gives an empty list.
        return shown;
    }

private slots:
    void init() {
        // The UK locale gives long dates such as "Tuesday, 3 March 2026" and a comma thousands
        // separator. The format texts are rebuilt only after the locale is set.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        BuildFormatTexts();
        m_fixture = std::make_unique<ProgramFixture>();
        SampleTimesheets::add();
        options->CompanyName = QStringLiteral("Harbour Design Ltd");
        options->AddressLine = QStringLiteral("12 Harbour St, Springfield 2000");
        options->BottomText.clear();
        // A report file that fails to install fails init, and with it the test.
        for (const char* name :
             {"listtimesheets", "listtimesheetscat", "listtimesheetsdate", "listtimesheetstag"})
            QVERIFY(InstallReportFiles(QLatin1String(name)));
    }

    // The fixture is released before the locale reverts, and the format texts are rebuilt again
    // for the C locale.
    void cleanup() {
        m_fixture.reset();
        QLocale::setDefault(QLocale::c());
        BuildFormatTexts();
    }

    // Day by day for each client, with each day's hours and money, the grand
    // totals, the company header, the criteria and the page count.
    void byDate() {
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("BYDATE"), true);
        const QStringList t = show(QStringLiteral("listtimesheetsdate")).value(0);
        // after() returns count texts following the first match at or after from. If the text is
        // missing, indexOf gives -1, so the slice starts at the beginning.
        const auto after = [&t](const QString& text, int count, int from = 0) {
            return t.mid(t.indexOf(text, from) + 1, count);
        };
        // The first six texts are the company, the address with its ", " turned into a line break,
        // the title, the printed date in short form, the criteria and the first column heading.
        QCOMPARE(t.mid(0, 6), (QStringList{"Harbour Design Ltd", "12 Harbour St\nSpringfield 2000",
                                           "Timesheet Report by Date",
                                           "Printed " + QLocale().toString(QDate::currentDate(),
                                                                           QLocale::ShortFormat),
                                           "The criteria", "Start"}));
        // The first row follows the last column heading: two hours at 60.00 give 120.00.
        QCOMPARE(after(QStringLiteral("Amount"), 10),
                 (QStringList{"Tuesday, 3 March 2026", "Acme Ltd", "09:00", "11:00", "Website",
                              "Coding", "Work of {T1}", "60.00", "02:00:00", "120.00"}));
        // {T2} is half an hour at 60.00, so 30.00, and the day totals 02:30:00 and 120.00 + 30.00
        // = 150.00.
        QCOMPARE(after(QStringLiteral("Work of {T2}"), 8),
                 (QStringList{"60.00", "00:30:00", "30.00", "Total for Tuesday, 3 March 2026",
                              "02:30:00", "150.00", "Wednesday, 4 March 2026", "Acme Ltd"}));
        QCOMPARE(after(QStringLiteral("Work of {T4}"), 6),
                 (QStringList{"60.00", "03:15:00", "195.00", "Total for Wednesday, 4 March 2026",
                              "03:15:00", "195.00"}));
        // 01:45:00 at 45.00 is 1.75 × 45 = 78.75, the whole of that day's total.
        QCOMPARE(after(QStringLiteral("Work of {T5}"), 8),
                 (QStringList{"45.00", "01:45:00", "78.75", "Total for Tuesday, 3 March 2026",
                              "01:45:00", "78.75", "Thursday, 5 March 2026", "Beta Corp"}));
        // The last five texts are the grand totals, then the footer with the version and the page
        // count.
        QCOMPARE(t.mid(t.size() - 5),
                 (QStringList{"Grand total", "11:30:00", "603.75",
                              "Quorvane Time Tracker " QUORVANE_VERSION, "Page 1 of 1"}));
        // The master dataset must be closed once the report has been shown.
        QVERIFY(!dmData->MasterDataset->active());
    }

    // By project and by category through the timesheet list's report files:
    // the criteria under the title as by date; each group's time and money and
    // the grand totals come from the same variables.
    void byProjectAndByCategory_data() {
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<QString>("reportName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("groupTotals");
        QTest::newRow("by project")
            << "DEFAULT"
            << "listtimesheets"
            << "Timesheets by Project" << QStringList{"03:15:00", "195.00", "02:30:00", "150.00",
                                                      "04:00:00", "180.00", "01:45:00", "78.75"};
        QTest::newRow("by category")
            << "BYCATEGORY"
            << "listtimesheetscat"
            << "Timesheets by Category" << QStringList{"09:15:00", "495.00", "02:15:00", "108.75"};
    }

    void byProjectAndByCategory() {
        QFETCH(QString, grouping);
        QFETCH(QString, reportName);
        QFETCH(QString, title);
        QFETCH(QStringList, groupTotals);
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, grouping, true);
        const QStringList t = show(reportName).value(0);
        // Texts 2 to 4 follow the company and address lines.
        QCOMPARE(t.mid(2, 3), (QStringList{title,
                                           "Printed " + QLocale().toString(QDate::currentDate(),
                                                                           QLocale::ShortFormat),
                                           "The criteria"}));
        // Each total is searched from where the previous one was found, so they must appear in
        // this order, and at ends on the last one.
        qsizetype at = 0;
        for (const QString& total : groupTotals) {
            at = t.indexOf(total, at);
            QVERIFY2(at >= 0, qPrintable(total));
        }
        for (const char* row :
             {"Work of {T1}", "Work of {T2}", "Work of {T4}", "Work of {T5}", "Work of {T6}"})
            QVERIFY2(t.contains(QLatin1String(row)), row);
        // The grand total must come strictly after the last group total.
        QVERIFY(t.indexOf(QStringLiteral("11:30:00"), at) > at);
        QVERIFY(t.contains(QStringLiteral("603.75")));
    }

    // By tag: a row under each of its tags, the rows without one last; each
    // group's totals, and a grand total counting a row once, as the database
    // sums them.
    void byTag_data() {
        QTest::addColumn<QStringList>("tagged"); // a row's key, "=", its tags
        QTest::addColumn<QStringList>("groups"); // each group's caption and totals
        QTest::newRow("a row with two tags")
            << QStringList{"{T1}=urgent,design", "{T2}=design"}
            << QStringList{"Total for design", "02:30:00", "150.00",
                           "Total for urgent", "02:00:00", "120.00",
                           "Total for No tag", "09:00:00", "453.75"};
        QTest::newRow("no row tagged")
            << QStringList() << QStringList{"Total for No tag", "11:30:00", "603.75"};
        QTest::newRow("every row with two tags, one a non-billable row's alone")
            << QStringList{"{T1}=a,b", "{T2}=a,b", "{T3}=c", "{T4}=a,b", "{T5}=a,b", "{T6}=a,b"}
            << QStringList{"Total for a", "11:30:00", "603.75",
                           "Total for b", "11:30:00", "603.75"};
    }

    void byTag() {
        QFETCH(QStringList, tagged);
        QFETCH(QStringList, groups);
        // The part before "=" is the row key and the rest is split on commas; "{T1}=urgent,design"
        // tags {T1} with urgent and design.
        for (const QString& row : std::as_const(tagged))
            TagStore::Set(TaggedRows::Timesheets, row.section(u'=', 0, 0),
                          row.section(u'=', 1).split(u','));
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("BYTAG"), true);
        const QStringList t = show(QStringLiteral("listtimesheetstag")).value(0);
        QCOMPARE(t.value(2), QStringLiteral("Timesheets by Tag"));
        QStringList shownGroups;
        // Each caption match yields the caption and the two texts after it; ++at starts the next
        // search past it.
        for (qsizetype at = 0;
             (at = t.indexOf(QRegularExpression(QStringLiteral("Total for .*")), at)) >= 0; ++at)
            shownGroups << t.mid(at, 3);
        QCOMPARE(shownGroups, groups);
        // The expected grand total comes from SQL over billable rows only, each counted once
        // whatever its tags. Durations are taken as day fractions from 1899-12-30, and amounts are
        // rounded to cents before summing.
        const QList<QVariantList> sums = TestSql::rows(QStringLiteral(
            "SELECT SUM(TS_DURATION - CAST('1899-12-30' AS TIMESTAMP)), SUM(ROUND(TS_AMOUNT, 2)) "
            "FROM TIMESHEET JOIN CATEGORIES ON CA_PK = TS_CA WHERE TS_BILLABLE = 1"));
        const qsizetype grand = t.indexOf(QStringLiteral("Grand total"));
        QCOMPARE(t.mid(grand + 1, 2),
                 (QStringList{FormatDuration(Duration::fromDays(sums.value(0).value(0).toDouble())),
                              FormatAmount(sums.value(0).value(1).toDouble())}));
        // The note on multiply tagged rows follows the grand total's two figures.
        QVERIFY(t.value(grand + 3).startsWith(
            QStringLiteral("A timesheet with several tags is listed, and counted, under each")));
    }

    // Every layout prints a rate to the decimals it is billed with.
    void rateAsBilled_data() {
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<QString>("reportName");
        QTest::newRow("by date") << "BYDATE"
                                 << "listtimesheetsdate";
        QTest::newRow("by project") << "DEFAULT"
                                    << "listtimesheets";
        QTest::newRow("by category") << "BYCATEGORY"
                                     << "listtimesheetscat";
    }
    void rateAsBilled() {
        QFETCH(QString, grouping);
        QFETCH(QString, reportName);
        // A four-decimal rate goes on {T5}. It is set back to 45 before the checks run, so a
        // failing check does not leave it changed.
        TestSql::exec(
            QStringLiteral("UPDATE TIMESHEET SET TS_RATE = 87.4567 WHERE TS_PK = '{T5}'"));
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, grouping, true);
        const QStringList t = show(reportName).value(0);
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_RATE = 45 WHERE TS_PK = '{T5}'"));
        // The rate must print with all four decimals and not be rounded to two.
        QVERIFY(t.contains(QStringLiteral("87.4567")));
        QVERIFY(!t.contains(QStringLiteral("87.46")));
    }

    // A report built again, after a new page set-up, has the same totals.
    void rebuiltWithTheSameTotals() {
        dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QStringLiteral("BYDATE"), true);
        const QList<QStringList> shown = show(QStringLiteral("listtimesheetsdate"), true);
        // One text list is taken as first shown and one after the page set-up.
        QCOMPARE(shown.size(), 2);
        for (const QStringList& t : shown)
            QCOMPARE(t.mid(t.indexOf(QStringLiteral("Grand total")) + 1, 2),
                     (QStringList{"11:30:00", "603.75"}));
    }

    // Years of work: the rows go on over pages under their column titles and
    // every page tells its number and the count.
    void manyPages() {
        // Eighty extra timesheets, four a day from 1 February 2026, at 8, 10, 12 and 14 o'clock; i
        // / 4 spreads them over days 1 to 20.
        for (int i = 0; i < 80; ++i)
            SampleTimesheets::addTimesheet(
                QStringLiteral("{M%1}").arg(i), QStringLiteral("{BOOKS}"), QStringLiteral("{BETA}"),
                QStringLiteral("{CODING}"),
                QDateTime(QDate(2026, 2, 1 + i / 4), QTime(8 + 2 * (i % 4), 0)), 90, 45, true);
        // The report is narrowed to the client and the project of the added rows.
        dmData->PrepareTimesheetReport(QStringLiteral("Beta Corp"), QStringLiteral("Books"), 0, 0,
                                       QStringLiteral("BYDATE"), true);
        const QStringList t = show(QStringLiteral("listtimesheetsdate")).value(0);
        // Only footer texts starting "Page n of " are kept, so their count is the number of pages.
        const QStringList pages = t.filter(QRegularExpression(QStringLiteral("^Page \\d+ of ")));
        QVERIFY2(pages.size() >= 3, qPrintable(pages.join(QLatin1Char(','))));
        // With N footers, the first must read "Page 1 of N" and the last "Page N of N".
        QCOMPARE(pages.first(), QStringLiteral("Page 1 of %1").arg(pages.size()));
        QCOMPARE(pages.last(), QStringLiteral("Page %1 of %1").arg(pages.size()));
        // The "Hours" heading appears once per page, so the column titles repeat on every page.
        QCOMPARE(t.count(QStringLiteral("Hours")), pages.size());
        // The UK locale writes the grand amount with a thousands separator.
        QCOMPARE(t.mid(t.indexOf(QStringLiteral("Grand total")) + 1, 2),
                 (QStringList{"124:00:00", "5,580.00"}));
    }
};

QTEST_MAIN(TestTimesheetReportFiles)
#include "tst_timesheetreportfiles.moc"
