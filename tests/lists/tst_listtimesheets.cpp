/*
 * Drives the timesheets list page against a test database that init fills with two clients, three
 * projects, two categories and four timesheets, the clock fixed at Wednesday 9 December 2026. Each
 * test opens the page and works it through its search fields, check boxes, actions and grid
 * header. It then compares grid column texts, the total duration in the status label, the error
 * marks on the date pickers, message texts, or the texts of reports caught in the preview dialog
 * through ModalQueue. Some tests change options, locale, tags or rows first; cleanup drops the
 * fixture after every test.
 */
#include "support/ListPageDriver.h"
#include "support/ModalQueue.h"

#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/TagStore.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "lists/TListTimesheetsFrame.h"
#include "reports/ReportPreview.h"
#include "support/DialogDriver.h"
#include "support/ExactDecimal.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"
#include "widgets/TErrorProvider.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Wednesday 9 December 2026.
const QDateTime Now(QDate(2026, 12, 9), QTime(10, 0));
// Today is the day of Now; Today.addDays(1) is the first date the search's future-date checks
// refuse.
const QDate Today = Now.date();

QTableView* grid(QWidget& page) {
    return child<QTableView>(page, "DBAdvStringGrid1");
}

// The texts of one grid column, top to bottom (the project by default).
QStringList shown(QWidget& page, int column = 0) {
    return ListColumnTexts(page, column);
}

// The total is the status label's whole text, e.g. "Total Duration: 33:30:00".
QString total(QWidget& page) {
    return child<QLabel>(page, "StatusPanel1")->text();
}

void addTimesheet(const QString& key, const QString& project, const QString& client,
                  const QString& category, const QDateTime& start, double hours,
                  const QVariant& rate) {
    // The end is the start plus the hours: 23:00 on 12/8 plus 2.5 h ends at 01:30 on 12/9.
    const QDateTime end = start.addSecs(qint64(hours * 3600));
    // The start date goes in with its time and the end date is built from the end's day. The
    // duration is an offset from the zero date 1899-12-30, so 26.5 h is stored as 1899-12-31 02:30
    // and can pass a day. The amount is hours times rate; a null rate converts to 0, so Audit's
    // amount is 0.
    TestSql::exec(
        QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_CA, TS_STARTDATE, "
                       "TS_STARTTIME, TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_RATE, TS_AMOUNT) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {key, project, client, category, start, start.time(), QDateTime(end.date(), QTime()),
         end.time(), QDateTime(QDate(1899, 12, 30), QTime()).addSecs(qint64(hours * 3600)), rate,
         hours * rate.toDouble()});
}

} // namespace

class TestListTimesheets : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;

private slots:
    // Two clients whose names differ in letter case; Logo is completed. In
    // loaded order: Website (26:30, past a day), Logo (3:00), Website (2:30, from
    // 23:00 to the next day), Audit (1:30, today, no rate): 33:30 in all.
    void init() {
        m_fixture = std::make_unique<ListPageFixture>(Now);
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES "
                                     "('{ACME}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES "
                                     "('{LABS}', 'acme labs')"));
        // Logo is the only completed project, the one the hide box removes.
        for (const char* values : {"'{WEB}', '{ACME}', 'Website', 'IN PROGRESS'",
                                   "'{LOGO}', '{ACME}', 'Logo', "
                                   "'COMPLETED'",
                                   "'{AUDIT}', '{LABS}', 'Audit', 'IN PROGRESS'"})
            TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS) "
                                         "VALUES (%1)")
                              .arg(QLatin1String(values)));
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES "
                                     "('{COD}', 'Coding')"));
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES "
                                     "('{DES}', 'Design')"));
        // T1: 26.5 h from 12/7 09:00 to 12/8 11:30 at 45, giving 1,192.50.
        addTimesheet(QStringLiteral("{T1}"), QStringLiteral("{WEB}"), QStringLiteral("{ACME}"),
                     QStringLiteral("{COD}"), QDateTime(QDate(2026, 12, 7), QTime(9, 0)), 26.5, 45);
        // T2: 2.5 h from 23:00 past midnight at 45, giving 112.50; it sorts after Logo's 10:00 run
        // on the same day.
        addTimesheet(QStringLiteral("{T2}"), QStringLiteral("{WEB}"), QStringLiteral("{ACME}"),
                     QStringLiteral("{DES}"), QDateTime(QDate(2026, 12, 8), QTime(23, 0)), 2.5, 45);
        // T3: 3 h at 60, giving 180.00.
        addTimesheet(QStringLiteral("{T3}"), QStringLiteral("{LOGO}"), QStringLiteral("{ACME}"),
                     QStringLiteral("{DES}"), QDateTime(QDate(2026, 12, 8), QTime(10, 0)), 3, 60);
        // T4: 1.5 h today with no rate; 26.5+2.5+3+1.5 = 33.5 h is the 33:30:00 total.
        addTimesheet(QStringLiteral("{T4}"), QStringLiteral("{AUDIT}"), QStringLiteral("{LABS}"),
                     QStringLiteral("{COD}"), QDateTime(Today, QTime(8, 0)), 1.5, QVariant());
    }

    void cleanup() { m_fixture.reset(); }

    void statementColumnsAndTotal() {
        // Only the rate changes; T3's amount stays 180.00.
        TestSql::exec(
            QStringLiteral("UPDATE TIMESHEET SET TS_RATE = 87.4567 WHERE TS_PK = '{T3}'"));
        auto page = OpenListPage<TListTimesheetsFrame>();
        // Inner joins drop a timesheet whose project, client or category is gone; invoice and tags
        // are left joins, so unbilled or untagged rows stay.
        QCOMPARE(child<TClientDataset>(*page, "ListDataset")->commandText(),
                 QStringLiteral("SELECT * FROM TIMESHEET\r\nINNER JOIN PROJECT ON PR_PK = TS_PR\r\n"
                                "INNER JOIN CLIENT ON CL_PK = TS_CL\r\n"
                                "INNER JOIN CATEGORIES ON CA_PK = TS_CA\r\n"
                                "LEFT JOIN INVOICE ON IN_PK = TS_INVOICE\r\n"
                                "LEFT JOIN TIMESHEETTAGNAMES ON TN_TS = TS_PK\r\nWHERE\r\n"
                                " (CL_NAME LIKE '%')\r\nAND(PR_NAME LIKE '%')\r\n"
                                "ORDER BY TS_STARTDATE,TS_STARTTIME,CL_NAME,PR_NAME ASC\r\n"));
        QStringList titles;
        // Titles come from the model's horizontal header, one per column, 14 in all.
        for (int column = 0; column < grid(*page)->model()->columnCount(); ++column)
            titles << grid(*page)->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Project", "Category", "Start Date", "Start Time", "End Date",
                                      "End Time", "Duration", "Pause", "Billing Rate",
                                      "Billing Amount", "Client", "Billed", "User", "Tags"}));
        // Ordered by start date and time: T1 on 12/7, T3 at 10:00 and T2 at 23:00 on 12/8, T4 on
        // 12/9.
        QCOMPARE(shown(*page), (QStringList{"Website", "Logo", "Website", "Audit"}));
        QStringList first;
        // The first row of every column, which is T1.
        for (int column = 0; column < titles.size(); ++column)
            first << shown(*page, column).constFirst();
        // Dates without their time; durations in hours, minutes and seconds; money in
        // the currency format; a missing pause or rate stays empty.
        QCOMPARE(first, (QStringList{"Website", "Coding", "12/7/2026", "9:00:00 AM", "12/8/2026",
                                     "11:30:00 AM", "26:30:00", "", "$45.00", "$1,192.50", "Acme",
                                     "", "", ""}));
        // A rate to the decimals it is billed with.
        QCOMPARE(shown(*page, 8), (QStringList{"$45.00", "$87.4567", "$45.00", ""}));
        // All four rows: 33.5 h.
        QCOMPARE(total(*page), QStringLiteral("Total Duration: 33:30:00"));
    }

    void wholeDayInAnyLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("days"); // start and end date of the first row
        // Row names give each locale's short-date pattern, two-digit years included; every
        // expected date still has four year digits.
        QTest::newRow("M/d/yy") << "en_US" << QStringList{"12/7/2026", "12/8/2026"};
        QTest::newRow("dd.MM.yy") << "de_DE" << QStringList{"07.12.2026", "08.12.2026"};
        QTest::newRow("yyyy/MM/dd") << "ja_JP" << QStringList{"2026/12/07", "2026/12/08"};
        QTest::newRow("blanks in it") << "C" << QStringList{"7 Dec 2026", "8 Dec 2026"};
    }

    // A start date holding the moment work began shows its day alone, the
    // year with four digits whatever the locale's short date has.
    void wholeDayInAnyLocale() {
        QFETCH(QString, locale);
        QFETCH(QStringList, days);
        // The default locale is set and the format texts rebuilt before the page opens, so the
        // expected dates follow this locale.
        QLocale::setDefault(QLocale(locale));
        BuildFormatTexts();
        auto page = OpenListPage<TListTimesheetsFrame>();
        // Columns 2 and 4 are the start and end dates of the first row, T1.
        QCOMPARE((QStringList{shown(*page, 2).constFirst(), shown(*page, 4).constFirst()}), days);
    }

    void search_data() {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("hideCompleted");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("totalShown");
        QTest::addColumn<QString>("refusedAt"); // the control marked, or none
        QTest::addColumn<QString>("message");
        // A null date leaves that picker untouched.
        const QDate none;
        const QStringList all{"Website", "Logo", "Website", "Audit"};
        const QString allTotal = QStringLiteral("Total Duration: 33:30:00");
        // Letter case counts: "Ac" finds Acme's three rows, 26.5+3+2.5 = 32 h, and not "acme
        // labs".
        QTest::newRow("client prefix, letter case counts")
            << "Ac"
            << "" << none << none << false << QStringList{"Website", "Logo", "Website"}
            << "Total Duration: 32:00:00"
            << ""
            << "";
        // "acme" finds only "acme labs": Audit's 1.5 h.
        QTest::newRow("the other client")
            << "acme"
            << "" << none << none << false << QStringList{"Audit"} << "Total Duration: 01:30:00"
            << ""
            << "";
        // Website's two rows: 26.5+2.5 = 29 h.
        QTest::newRow("project") << ""
                                 << "Web" << none << none << false
                                 << QStringList{"Website", "Website"} << "Total Duration: 29:00:00"
                                 << ""
                                 << "";
        QTest::newRow("nothing found")
            << "Zed"
            << "" << none << none << false << QStringList{} << "Total Duration: 00:00:00"
            << ""
            << "";
        // Only T4 starts today: 1.5 h.
        QTest::newRow("a start date of today")
            << ""
            << "" << Today << none << false << QStringList{"Audit"} << "Total Duration: 01:30:00"
            << ""
            << "";
        // 12/8 to 12/8 takes T3 at 10:00 and T2 at 23:00, though T2 ends on 12/9: 3+2.5 = 5.5 h.
        // T1, which starts 12/7, is left out though it ends on 12/8.
        QTest::newRow("one day: what starts then, also past midnight")
            << ""
            << "" << QDate(2026, 12, 8) << QDate(2026, 12, 8) << false
            << QStringList{"Logo", "Website"} << "Total Duration: 05:30:00"
            << ""
            << "";
        // Without Logo: 26.5+2.5+1.5 = 30.5 h.
        QTest::newRow("completed projects hidden")
            << ""
            << "" << none << none << true << QStringList{"Website", "Website", "Audit"}
            << "Total Duration: 30:30:00"
            << ""
            << "";
        // A refused search keeps the whole list and its total; refusedAt names the picker that
        // carries the error.
        QTest::newRow("a start date of tomorrow")
            << ""
            << "" << Today.addDays(1) << none << false << all << allTotal << "StartDate"
            << "Start Date cannot be in the future.";
        QTest::newRow("an end date of tomorrow")
            << ""
            << "" << Today << Today.addDays(1) << false << all << allTotal << "EndDate"
            << "End Date cannot be in the future";
        QTest::newRow("an end before the start")
            << ""
            << "" << Today << Today.addDays(-1) << false << all << allTotal << "EndDate"
            << "End Date cannot be earlier than Start Date.";
        // An end date without a start is marked on the start picker.
        QTest::newRow("an end without a start")
            << ""
            << "" << none << Today << false << all << allTotal << "StartDate"
            << "Start Date must be specified if End Date is specified.";
    }

    // Find with the search box's values; a date alone is a criterion, the
    // check box filters on its own.
    void search() {
        QFETCH(QString, client);
        QFETCH(QString, project);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, hideCompleted);
        QFETCH(QStringList, found);
        QFETCH(QString, totalShown);
        QFETCH(QString, refusedAt);
        QFETCH(QString, message);
        auto page = OpenListPage<TListTimesheetsFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        QTest::keyClicks(child<QLineEdit>(*page, "ClientName"), client);
        // What the picker fills in.
        child<QLineEdit>(*page, "ProjectName")->setText(project);
        if (start.isValid())
            child<TDateEdit>(*page, "StartDate")->setDate(start);
        if (end.isValid())
            child<TDateEdit>(*page, "EndDate")->setDate(end);
        child<QCheckBox>(*page, "cbShowHide")->setChecked(hideCompleted);
        // With the hide box set no Find is triggered: the box filters on its own, and no such row
        // has another criterion.
        if (!hideCompleted)
            child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), found);
        QCOMPARE(total(*page), totalShown);
        auto* errors = child<TErrorProvider>(*page, "ErrorProvider");
        // Each picker must carry this row's message if it is the one refused, and no error
        // otherwise.
        for (const char* picker : {"StartDate", "EndDate"}) {
            const QString expected = refusedAt == QLatin1String(picker) ? message : QString();
            QCOMPARE(errors->Error(child<QWidget>(*page, picker)), expected);
        }
    }

    // Website {T1} is tagged design and urgent, Website {T2} design, Logo {T3}
    // urgent. A search finds the rows with every tag typed, in any letter case;
    // a part of a tag's name is not the tag.
    void tagSearchFindsTheRowsHoldingAllTheTags_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("one") << "Design" << QStringList{"Website", "Website"};
        // "urgent, DESIGN" needs both tags in any letter case; only T1 holds both.
        QTest::newRow("both") << "urgent, DESIGN" << QStringList{"Website"};
        QTest::newRow("the other") << "urgent" << QStringList{"Website", "Logo"};
        // One tag that no row holds leaves nothing, since every tag typed must be held.
        QTest::newRow("one of no row") << "design, nobody's" << QStringList();
        QTest::newRow("part of a name") << "des" << QStringList();
    }

    void tagSearchFindsTheRowsHoldingAllTheTags() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // Tagged while the list is open.
        auto page = OpenListPage<TListTimesheetsFrame>();
        // Tags set after the page is open show only after the refresh below.
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T1}"),
                      {QStringLiteral("urgent"), QStringLiteral("design")});
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T2}"), {QStringLiteral("design")});
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T3}"), {QStringLiteral("urgent")});
        child<QAction>(*page, "RefreshAction")->trigger();
        // A row's tags show in name order joined by commas: T1, given urgent then design, shows
        // "design, urgent".
        QCOMPARE(shown(*page, 13), (QStringList{"design, urgent", "urgent", "design", ""}));
        child<QAction>(*page, "actSearch")->trigger();
        // The tag box takes several names separated by commas.
        QTest::keyClicks(child<QLineEdit>(*page, "TagSearch"), typed);
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), found);
    }

    // A "%" or "_" in a tag's name is that character, not a wildcard, and a
    // tag is not found inside a longer one.
    void tagSearchTakesWildcardsAsWritten_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // "50%" finds T1 and not T2's 500: the percent sign is no wildcard.
        QTest::newRow("percent") << "50%" << QStringList{"50%, a_b"};
        // "A_B" finds a_b but not axb: letter case is ignored, the underscore is not a wildcard.
        QTest::newRow("underscore") << "A_B" << QStringList{"50%, a_b"};
        QTest::newRow("percent alone") << "%" << QStringList{"%"};
        // "50" finds only T3's "50", not "50%" or "500".
        QTest::newRow("the start of others") << "50" << QStringList{"50"};
        // No tag is named "_" alone, so nothing is found.
        QTest::newRow("no tag of that name") << "_" << QStringList();
    }

    void tagSearchTakesWildcardsAsWritten() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // Tags here are set before the page opens, so no refresh is needed.
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T1}"),
                      {QStringLiteral("50%"), QStringLiteral("a_b")});
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T2}"),
                      {QStringLiteral("500"), QStringLiteral("axb")});
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T3}"), {QStringLiteral("50")});
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T4}"), {QStringLiteral("%")});
        auto page = OpenListPage<TListTimesheetsFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        QTest::keyClicks(child<QLineEdit>(*page, "TagSearch"), typed);
        child<QAction>(*page, "FindAction")->trigger();
        // Column 13 holds each found row's tags.
        QCOMPARE(shown(*page, 13), found);
    }

    // A title click, a reload with the sort it left and a page made after a
    // restart order the clients alike, a small letter after every capital as
    // the database orders them.
    void sortAgreesWithTheDatabase() {
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES "
                                     "('{BETA}', 'Beta')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS) "
                                     "VALUES ('{BID}', '{BETA}', 'Bid', 'IN PROGRESS')"));
        // Beta's run today at 07:00 adds a client that sorts between "Acme" and "acme labs".
        addTimesheet(QStringLiteral("{T5}"), QStringLiteral("{BID}"), QStringLiteral("{BETA}"),
                     QStringLiteral("{COD}"), QDateTime(Today, QTime(7, 0)), 1, 10);
        // Column 10 is the Client column.
        const int client = 10;
        // Capitals before small letters: Acme's three rows, Beta, then acme labs.
        const QStringList ordered{"Acme", "Acme", "Acme", "Beta", "acme labs"};
        {
            auto page = OpenListPage<TListTimesheetsFrame>();
            // The header's signal is emitted as a click on the title would.
            emit grid(*page)->horizontalHeader()->sectionClicked(client);
            QCOMPARE(shown(*page, client), ordered);
            // Reloading keeps the sort the click left.
            page->LoadList();
            QCOMPARE(shown(*page, client), ordered);
        }
        // The first page is gone; a new one still shows the same order.
        auto restarted = OpenListPage<TListTimesheetsFrame>();
        QCOMPARE(shown(*restarted, client), ordered);
    }

    void searchIgnoringLetterCase_data() {
        QTest::addColumn<bool>("ignoring");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("found");
        // Letter case counts: "acme" finds only acme labs.
        QTest::newRow("as written") << false << "acme" << QStringList{"Audit"};
        // Ignoring case, "acme" starts both Acme and acme labs, so all four rows are found.
        QTest::newRow("ignoring letter case")
            << true << "acme" << QStringList{"Website", "Logo", "Website", "Audit"};
        // "ÀCME L" matches "acme labs" once accents and case are ignored, but not Acme, whose name
        // ends before " L".
        QTest::newRow("ignoring accents") << true << "ÀCME L" << QStringList{"Audit"};
    }
    // With the option on, a name typed in any letter case, with or without
    // its accents, finds the rows.
    void searchIgnoringLetterCase() {
        QFETCH(bool, ignoring);
        QFETCH(QString, client);
        QFETCH(QStringList, found);
        // The option is set before the page opens.
        options->SearchIgnoresCase = ignoring;
        auto page = OpenListPage<TListTimesheetsFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        QTest::keyClicks(child<QLineEdit>(*page, "ClientName"), client);
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), found);
    }

    void searchStaysThroughReloads_data() {
        QTest::addColumn<QString>("reload");
        QTest::newRow("F5") << "RefreshAction";
        QTest::newRow("back from the timer's tab") << "LoadList";
        QTest::newRow("unbilled only") << "UnbilledOnly";
        QTest::newRow("mine only") << "MineOnly";
    }

    // A client typed as the start of its name finds the same rows after every
    // reload the page makes, the box's text and the total unchanged.
    void searchStaysThroughReloads() {
        QFETCH(QString, reload);
        // Every timesheet belongs to ann, the person named in the options, so MineOnly removes no
        // row.
        options->PersonName = QStringLiteral("ann");
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_USER = 'ann'"));
        auto page = OpenListPage<TListTimesheetsFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        QTest::keyClicks(child<QLineEdit>(*page, "ClientName"), QStringLiteral("Ac"));
        child<QAction>(*page, "FindAction")->trigger();
        const QStringList found{"Website", "Logo", "Website"};
        QCOMPARE(shown(*page), found);
        // The reload is LoadList, the refresh action, or a click on the check box named by reload;
        // every row is unbilled, so UnbilledOnly keeps them too.
        if (reload == QLatin1String("LoadList"))
            page->LoadList();
        else if (reload == QLatin1String("RefreshAction"))
            child<QAction>(*page, "RefreshAction")->trigger();
        else
            child<QCheckBox>(*page, qPrintable(reload))->click();
        QCOMPARE(shown(*page), found);
        // 26.5+3+2.5 = 32 h, as before the reload.
        QCOMPARE(total(*page), QStringLiteral("Total Duration: 32:00:00"));
        QCOMPARE(child<QLineEdit>(*page, "ClientName")->text(), QStringLiteral("Ac"));
    }

    void resetShowsEveryRow_data() {
        QTest::addColumn<QString>("emptying"); // what emptied the list after the search
        QTest::newRow("unbilled only ticked and unticked") << "UnbilledOnly";
        QTest::newRow("every row gone, then another added") << "rows gone";
    }

    // After a search, whatever emptied the list, one Reset shows every row
    // there is and their total.
    void resetShowsEveryRow() {
        QFETCH(QString, emptying);
        auto page = OpenListPage<TListTimesheetsFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        QTest::keyClicks(child<QLineEdit>(*page, "ClientName"), QStringLiteral("Ac"));
        child<QAction>(*page, "FindAction")->trigger();
        QStringList all{"Website", "Logo", "Website", "Audit"};
        QString allTotal = QStringLiteral("Total Duration: 33:30:00");
        if (emptying == QLatin1String("UnbilledOnly")) {
            // Ticking and then unticking UnbilledOnly reloads the list twice.
            child<QCheckBox>(*page, "UnbilledOnly")->click();
            child<QCheckBox>(*page, "UnbilledOnly")->click();
        } else {
            // Every row gone leaves the list closed; another person then adds one.
            TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET"));
            child<QAction>(*page, "RefreshAction")->trigger();
            // With no rows the dataset is left inactive.
            QVERIFY(!child<TClientDataset>(*page, "ListDataset")->active());
            // T4 can reuse its key, since every timesheet was deleted.
            addTimesheet(QStringLiteral("{T4}"), QStringLiteral("{AUDIT}"),
                         QStringLiteral("{LABS}"), QStringLiteral("{COD}"),
                         QDateTime(Today, QTime(8, 0)), 1.5, QVariant());
            all = QStringList{"Audit"};
            allTotal = QStringLiteral("Total Duration: 01:30:00");
        }
        child<QAction>(*page, "ResetAction")->trigger();
        QCOMPARE(shown(*page), all);
        QCOMPARE(total(*page), allTotal);
        // Reset also empties the client box.
        QCOMPARE(child<QLineEdit>(*page, "ClientName")->text(), QString());
    }

    // The end date counts to its last moment: a run started within its last
    // second is found, one started at the next midnight is not.
    void endDateCoversItsLastSecond() {
        // T5 starts half a second before the midnight that ends 12/8; T6 starts exactly at that
        // midnight.
        addTimesheet(QStringLiteral("{T5}"), QStringLiteral("{AUDIT}"), QStringLiteral("{LABS}"),
                     QStringLiteral("{COD}"), QDateTime(QDate(2026, 12, 8), QTime(23, 59, 59, 500)),
                     0.5, 45);
        addTimesheet(QStringLiteral("{T6}"), QStringLiteral("{AUDIT}"), QStringLiteral("{LABS}"),
                     QStringLiteral("{COD}"), QDateTime(QDate(2026, 12, 9), QTime(0, 0)), 0.5, 45);
        auto page = OpenListPage<TListTimesheetsFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        child<TDateEdit>(*page, "StartDate")->setDate(QDate(2026, 12, 8));
        child<TDateEdit>(*page, "EndDate")->setDate(QDate(2026, 12, 8));
        child<QAction>(*page, "FindAction")->trigger();
        // In start order: Logo at 10:00, Website at 23:00, then T5's Audit at 23:59:59.5.
        QCOMPARE(shown(*page), (QStringList{"Logo", "Website", "Audit"}));
    }

    // The check box is no criterion: Find with it alone asks for one.
    void findWithoutCriterion() {
        auto page = OpenListPage<TListTimesheetsFrame>();
        // Checking the box alone already hides Logo.
        child<QCheckBox>(*page, "cbShowHide")->setChecked(true);
        MessageQueue messages;
        messages.answer(OkButton);
        child<QAction>(*page, "FindAction")->trigger();
        // One message from the string table, answered with OK; the list keeps the box's filter.
        QCOMPARE(messages.texts(), QStringList{LoadStr(17)});
        QCOMPARE(shown(*page), (QStringList{"Website", "Website", "Audit"}));
    }

    // The box stores the choice only when it filters an open list.
    void completedBoxOnAClosedList() {
        // With no timesheets the dataset is closed as the page opens and the total is zero.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET"));
        auto page = OpenListPage<TListTimesheetsFrame>();
        QVERIFY(!child<TClientDataset>(*page, "ListDataset")->active());
        QCOMPARE(total(*page), QStringLiteral("Total Duration: 00:00:00"));
        child<QCheckBox>(*page, "cbShowHide")->click();
        // The click on a closed list stores no choice.
        QVERIFY(!TProgramOptions().AutoHideProjects);
    }

    // A category deleted elsewhere takes its timesheets out at the next load;
    // a delete here takes one row and the total follows.
    void rowsGoneAndTheTotal() {
        auto page = OpenListPage<TListTimesheetsFrame>();
        // Deleting Design elsewhere: at the next load the inner join on CATEGORIES drops T2 and
        // T3, leaving 26.5+1.5 = 28 h.
        TestSql::exec(QStringLiteral("DELETE FROM CATEGORIES WHERE CA_PK = '{DES}'"));
        page->LoadList();
        QCOMPARE(shown(*page), (QStringList{"Website", "Audit"}));
        QCOMPARE(total(*page), QStringLiteral("Total Duration: 28:00:00"));

        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        // The current row, Website's T1, is deleted after Yes and OK.
        child<QAction>(*page, "DeleteAction")->trigger();
        QCOMPARE(messages.texts(), (QStringList{LoadStr(7), LoadStr(18)}));
        QCOMPARE(shown(*page), QStringList{"Audit"});
        QCOMPARE(total(*page), QStringLiteral("Total Duration: 01:30:00"));
        // Four inserted, one deleted: three, since deleting the category left T2 and T3 in the
        // table.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 3);
    }

    // A billed row names its invoice, leaves the list when only unbilled rows
    // are asked for, and is not deleted.
    void billedRowsShowTheirInvoiceAndStay() {
        // The invoice number reaches the row through the left join on INVOICE.
        TestSql::exec(QStringLiteral("INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_STATUS) VALUES "
                                     "('{I1}', '2026-0007', 'Issued')"));
        TestSql::exec(
            QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = '{I1}' WHERE TS_PK = '{T1}'"));
        auto page = OpenListPage<TListTimesheetsFrame>();
        auto* rows = child<TClientDataset>(*page, "ListDataset");
        QVERIFY(rows->locate(QStringLiteral("TS_PK"), QStringLiteral("{T1}")));
        QCOMPARE(rows->asString(QStringLiteral("IN_NUMBER")), QStringLiteral("2026-0007"));

        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        // Yes and OK are given; the last message refuses the billed row, and the table keeps all
        // four.
        child<QAction>(*page, "DeleteAction")->trigger();
        QVERIFY(messages.texts().last().startsWith(
            QLatin1String("This timesheet is billed on invoice 2026-0007.")));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 4);

        // UnbilledOnly drops T1, leaving 3 rows.
        child<QCheckBox>(*page, "UnbilledOnly")->click();
        QVERIFY(!rows->locate(QStringLiteral("TS_PK"), QStringLiteral("{T1}")));
        QCOMPARE(rows->recordCount(), 3);
    }

    void reportSaysWhatTheListHolds_data() {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("hideCompleted");
        QTest::addColumn<QString>("criteria");
        // The separator between the parts of the criteria line: three blanks, a middle dot, three
        // blanks.
        const QString dot = QStringLiteral("   \u00b7   ");
        QTest::newRow("the whole list") << "" << QDate() << QDate() << false
                                        << "All clients" + dot + "all projects" + dot + "all dates";
        // A start date alone reads "from" that date.
        QTest::newRow("a client from a day on")
            << "Ac" << QDate(2026, 12, 8) << QDate() << false
            << "Client: Ac" + dot + "all projects" + dot + "from 12/8/2026";
        // Hiding completed projects adds a fourth part.
        QTest::newRow("days, completed projects hidden")
            << "" << QDate(2026, 12, 7) << QDate(2026, 12, 8) << true
            << "All clients" + dot + "all projects" + dot + "12/7/2026 to 12/8/2026" + dot +
                   "completed projects hidden";
    }

    // The line under a printed list's title tells the search its rows answer.
    void reportSaysWhatTheListHolds() {
        QFETCH(QString, client);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, hideCompleted);
        QFETCH(QString, criteria);
        QVERIFY(InstallReportFiles(QStringLiteral("listtimesheets")));
        auto page = OpenListPage<TListTimesheetsFrame>();
        // The search fields are used only when a client or start date is given; the hide box is
        // set afterwards either way.
        if (!client.isEmpty() || start.isValid()) {
            child<QAction>(*page, "actSearch")->trigger();
            QTest::keyClicks(child<QLineEdit>(*page, "ClientName"), client);
            if (start.isValid())
                child<TDateEdit>(*page, "StartDate")->setDate(start);
            if (end.isValid())
                child<TDateEdit>(*page, "EndDate")->setDate(end);
            child<QAction>(*page, "FindAction")->trigger();
        }
        child<QCheckBox>(*page, "cbShowHide")->setChecked(hideCompleted);
        QStringList texts;
        ModalQueue modals;
        // The preview's pages are read into texts, then the dialog is closed.
        modals.add([&texts](QDialog& d) {
            texts = ReportTexts(static_cast<ReportPreview&>(d).pages());
            d.reject();
        });
        child<QAction>(*page, "PrintListAction")->trigger();
        QVERIFY(texts.contains(criteria));
    }

    void reports_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("groups"); // each group's caption and duration total
        // By project the groups follow project names: Audit 1.5 h, Logo 3 h, Website 26.5+2.5 = 29
        // h.
        QTest::newRow("by project")
            << "PrintListAction"
            << QStringList{"Total for Audit", "01:30:00",          "Total for Logo",
                           "03:00:00",        "Total for Website", "29:00:00"};
        // By category: Coding 26.5+1.5 = 28 h, Design 2.5+3 = 5.5 h.
        QTest::newRow("by category")
            << "PrintCategoriesAction"
            << QStringList{"Total for Coding", "28:00:00", "Total for Design", "05:30:00"};
    }

    // Each group's duration at its end, the grand totals of duration and
    // amount at the end, the same after the pages are built again for
    // another paper; the grid keeps its own order.
    void reports() {
        QFETCH(QString, action);
        QFETCH(QStringList, groups);
        for (const char* name : {"listtimesheets", "listtimesheetscat"})
            QVERIFY(InstallReportFiles(QLatin1String(name)));
        auto page = OpenListPage<TListTimesheetsFrame>();
        QList<QStringList> built;
        ModalQueue modals;
        // The first handler reads the preview, triggers page setup, reads the rebuilt pages and
        // closes the preview; the second handler accepts the page-setup dialog opened in between.
        modals.add([&built](QDialog& d) {
            auto& preview = static_cast<ReportPreview&>(d);
            built << ReportTexts(preview.pages());
            child<QAction>(preview, "PageSetupAction")->trigger();
            built << ReportTexts(preview.pages());
            d.reject();
        });
        modals.add([](QDialog& setup) { setup.accept(); });
        child<QAction>(*page, action.toLatin1().constData())->trigger();
        QCOMPARE(built.size(), 2);
        for (const QStringList& texts : built) {
            QStringList totals;
            // Each "Total for" text is paired with the duration that follows it.
            for (qsizetype i = 0; i < texts.size(); ++i) {
                if (texts[i].startsWith(QLatin1String("Total for ")))
                    totals << texts[i] << texts.value(i + 1);
            }
            QCOMPARE(totals, groups);
            const qsizetype grand = texts.indexOf(QStringLiteral("Grand total"));
            QVERIFY(grand >= 0);
            // 33:30:00, and 1,192.50 + 112.50 + 180.00 + 0 = 1,485.00.
            QCOMPARE(texts.mid(grand + 1, 2), (QStringList{"33:30:00", "1,485.00"}));
            QVERIFY(texts.contains(QStringLiteral("26:30:00")));
            QVERIFY(texts.contains(QStringLiteral("1,192.50")));
            QVERIFY(texts.contains(QStringLiteral("Page 1 of 1")));
        }
        // Printing left the grid's order unchanged.
        QCOMPARE(shown(*page), (QStringList{"Website", "Logo", "Website", "Audit"}));
    }

    // Amounts of two- and four-decimal rates over seconds and hundreds of
    // hours: the printed list's grand total is the sum of the cents of the
    // exact decimal arithmetic on each rate.
    void printedTotalAgainstExactDecimals() {
        QVERIFY(InstallReportFiles(QStringLiteral("listtimesheets")));
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET"));
        qint64 cents = 0;
        int key = 0;
        // Five rates times three durations give 15 rows, keys {X1} to {X15}.
        for (const char* rate : {"0.57", "1.13", "10.04", "87.4567", "12345.6789"}) {
            // 3 s, 30 min and 1,439,943,500 ms, just under 400 h.
            for (const qint64 msecs : {qint64(3000), qint64(1800000), qint64(1439943500)}) {
                const QString text = QLatin1String(rate);
                addTimesheet(QStringLiteral("{X%1}").arg(++key), QStringLiteral("{WEB}"),
                             QStringLiteral("{ACME}"), QStringLiteral("{COD}"),
                             QDateTime(QDate(2026, 12, 7), QTime(9, 0)), double(msecs) / 3600000,
                             text.toDouble());
                // The stored amount is replaced by CalcAmount's result, the arithmetic under test,
                // instead of addTimesheet's product of doubles.
                TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_AMOUNT = ? WHERE TS_PK = ?"),
                              {CalcAmount(text.toDouble(), Duration::fromMSecs(msecs)),
                               QStringLiteral("{X%1}").arg(key)});
                // The expected sum adds ExactDecimal's cents for each row.
                cents += ExactDecimal::Cents(
                    ExactDecimal::Amount(ExactDecimal::TenThousandths(text), msecs));
            }
        }
        auto page = OpenListPage<TListTimesheetsFrame>();
        QStringList texts;
        ModalQueue modals;
        modals.add([&texts](QDialog& d) {
            texts = ReportTexts(static_cast<ReportPreview&>(d).pages());
            d.reject();
        });
        child<QAction>(*page, "PrintListAction")->trigger();
        const qsizetype grand = texts.indexOf(QStringLiteral("Grand total"));
        QVERIFY(grand >= 0);
        // The grand total reads "Grand total", the duration, then the amount, so the amount is two
        // texts on.
        QCOMPARE(texts.value(grand + 2), QLocale().toString(double(cents) / 100, 'f', 2));
    }

    // The grid's menu prints without offering the choices: the list by
    // category before any choice, then the report chosen last.
    void gridMenuPrintsTheLastChoice() {
        for (const char* name : {"listtimesheets", "listtimesheetscat"})
            QVERIFY(InstallReportFiles(QLatin1String(name)));
        auto page = OpenListPage<TListTimesheetsFrame>();
        auto* print = child<QAction>(*page, "PrintChosenAction");
        // The action is an entry of the grid's popup menu, with no submenu of choices.
        QVERIFY(child<QMenu>(*page, "PopupMenu1")->actions().contains(print));
        QVERIFY(!print->menu());
        const auto printed = [&page](const char* action) {
            return PrintedBy(child<QAction>(*page, action));
        };
        // Before any choice the chosen print is by category; after PrintListAction it is by
        // project.
        QVERIFY(printed("PrintChosenAction").contains(QStringLiteral("Total for Coding")));
        QVERIFY(printed("PrintListAction").contains(QStringLiteral("Total for Audit")));
        QVERIFY(printed("PrintChosenAction").contains(QStringLiteral("Total for Audit")));
    }
};

QTEST_MAIN(TestListTimesheets)
#include "tst_listtimesheets.moc"
