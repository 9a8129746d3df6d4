/*
 * Drives the projects list page against a test database that init fills before every test: two
 * clients, three projects and five timesheets, with the clock fixed at Now so the week, month and
 * to-date totals are known. Each test opens the page through OpenListPage and works it through its
 * actions, fields, check box and grid keys. It then compares the grid's column texts, the six
 * total labels, the statements the data module reports, the messages answered through MessageQueue
 * or the printed report's texts. cleanup drops the fixture after each test, so every test starts
 * from the rows init inserts.
 */
#include "support/ListPageDriver.h"

#include "base/ReminderSettings.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/BudgetUse.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "lists/TListProjectsFrame.h"
#include "support/DialogDriver.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Wednesday: the week began on Monday the 7th, the month on the 1st.
const QDateTime Now(QDate(2026, 12, 9), QTime(10, 0));

// Object names of the six total labels, in the order totalsShown returns them: hours and amount to
// date, of the month, then of the week.
const char* const TotalLabels[] = {"TotalToDateLabel", "TotalAmtToDateLabel",
                                   "TotalMonthLabel",  "TotalAmtToMonthLabel",
                                   "TotalWeekLabel",   "TotalAmtToWeekLabel"};

QTableView* grid(QWidget& page) {
    return child<QTableView>(page, "DBAdvStringGrid1");
}

// The texts of one grid column, top to bottom.
QStringList shown(QWidget& page, int column = 1) {
    return ListColumnTexts(page, column);
}

// Reads the labels in TotalLabels order, so each expected list below is written as to-date, month
// and week pairs.
QStringList totalsShown(QWidget& page) {
    QStringList texts;
    for (const char* name : TotalLabels)
        texts << child<QLabel>(page, name)->text();
    return texts;
}

void addClient(const QString& key, const QString& name) {
    TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES (?, ?)"), {key, name});
}

void addProject(const QString& key, const QString& client, const QString& name, const QDate& start,
                const QString& status, const QVariant& percent, const QVariant& rate) {
    TestSql::exec(
        QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STARTDATE, "
                       "PR_STATUS, PR_PCTCOMPLETE, PR_RATE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {key, client, name, start, status, percent, rate});
}

// The duration goes in as a time of day on 1899-12-30, the zero date, so hours must stay within 0
// to 23 for QTime to be valid. The amount is hours times rate, e.g. 2 h at 45 gives 90. The static
// counter gives keys {TS1}, {TS2} and so on that keep rising across tests, so no two inserts in
// one run share a key.
void addTimesheet(const QString& project, const QString& client, const QDateTime& start, int hours,
                  double rate) {
    static int number = 0;
    TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_STARTDATE, "
                                 "TS_DURATION, TS_AMOUNT) VALUES (?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("{TS%1}").arg(++number), project, client, start,
                   QDateTime(QDate(1899, 12, 30), QTime(hours, 0)), hours * rate});
}

} // namespace

class TestListProjects : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;

private:
    // Deletes the Website project from the list, answering Yes and then OK:
    // the statements the delete runs and the messages it says.
    void deleteWebsite(TListProjectsFrame& page, QStringList& statements, QStringList& said) {
        // Making Website the current row is what picks it as the project the delete action works
        // on.
        QVERIFY(child<TClientDataset>(page, "ListDataset")
                    ->locate(QStringLiteral("PR_PK"), QStringLiteral("{WEB}")));
        // Records every statement the data module reports while the delete runs; the connection is
        // dropped right after the trigger so later statements of the test are not mixed in.
        const QMetaObject::Connection logged =
            connect(dmData, &TdmData::statementRun, this,
                    [&statements](const QString& sql) { statements << sql; });
        // Answers are given in the order the dialogs come: Yes to the question, then OK to the
        // message that follows.
        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        child<QAction>(page, "DeleteAction")->trigger();
        disconnect(logged);
        said = messages.texts();
    }

private slots:
    // Two clients whose names differ in letter case only; Logo is completed;
    // Audit has no start date, no percentage and no rate.
    void init() {
        // The fixture is built with Now as the clock and must exist before the inserts that
        // follow.
        m_fixture = std::make_unique<ListPageFixture>(Now);
        addClient(QStringLiteral("{ACME}"), QStringLiteral("Acme"));
        addClient(QStringLiteral("{LABS}"), QStringLiteral("acme labs"));
        // Website's rate of 45 is the rate its timesheets below are billed at; Logo's 87.4567
        // keeps four decimals; Audit's 1899-12-30 is the zero date, which the grid shows empty.
        addProject(QStringLiteral("{WEB}"), QStringLiteral("{ACME}"), QStringLiteral("Website"),
                   QDate(2026, 12, 1), QStringLiteral("IN PROGRESS"), 37.5, 45);
        addProject(QStringLiteral("{LOGO}"), QStringLiteral("{ACME}"), QStringLiteral("Logo"),
                   QDate(2026, 11, 30), QStringLiteral("COMPLETED"), 0, 87.4567);
        addProject(QStringLiteral("{AUDIT}"), QStringLiteral("{LABS}"), QStringLiteral("Audit"),
                   QDate(1899, 12, 30), QStringLiteral("IN PROGRESS"), QVariant(), QVariant());
        const QString web = QStringLiteral("{WEB}"), acme = QStringLiteral("{ACME}");
        // Against Now, Website comes to 27 h and 1,215.00 to date (2+1+4+20 hours at 45), 3 h and
        // 135.00 in December, and 2 h and 90.00 this week: the Sunday 23:00 run falls before
        // Monday the 7th, the November and last year's runs before the month.
        addTimesheet(web, acme, QDateTime(QDate(2026, 12, 7), QTime(0, 0)), 2, 45);  // Monday
        addTimesheet(web, acme, QDateTime(QDate(2026, 12, 6), QTime(23, 0)), 1, 45); // Sunday
        addTimesheet(web, acme, QDateTime(QDate(2026, 11, 30), QTime(9, 0)), 4, 45); // November
        addTimesheet(web, acme, QDateTime(QDate(2025, 6, 2), QTime(9, 0)), 20, 45);  // last year
        // Logo's 3 h at 60 on 12/2 counts to date and in the month but not in the week that starts
        // on 12/7.
        addTimesheet(QStringLiteral("{LOGO}"), acme, QDateTime(QDate(2026, 12, 2), QTime(9, 0)), 3,
                     60);
    }

    void cleanup() { m_fixture.reset(); }

    void statementAndColumns() {
        auto page = OpenListPage<TListProjectsFrame>();
        // The search fields start as '%' wildcards; the budget-use table joined in is the one
        // BudgetUses builds for today's date.
        QCOMPARE(child<TClientDataset>(*page, "ListDataset")->commandText(),
                 QStringLiteral("SELECT * FROM PROJECT\r\nINNER JOIN CLIENT ON CL_PK = PR_CL\r\n"
                                "LEFT JOIN %1 BU ON BU_PR = PR_PK\r\n"
                                "WHERE\r\n (CL_NAME LIKE '%')\r\nAND(PR_NAME LIKE '%')\r\n"
                                "ORDER BY CL_NAME,PR_NAME ASC\r\n")
                     .arg(BudgetUses::Table(Now.date(), true)));
        // Sorted by client name first: "Acme" comes before "acme labs", so Audit is last although
        // its name sorts first.
        QCOMPARE(shown(*page), (QStringList{"Logo", "Website", "Audit"}));
        // The rate to the decimals it is billed with; a project date of 0 shows nothing.
        QCOMPARE(shown(*page, 6), (QStringList{"87.4567", "45.00", ""}));
        QCOMPARE(shown(*page, 3), (QStringList{"11/30/2026", "12/1/2026", ""}));
    }

    // Used / budget and the share, of the month for a monthly budget; the
    // timesheets here are not billable.
    void budgetColumnsShowWhatEachPeriodUsed_data() {
        QTest::addColumn<bool>("countNonBillable");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("share");
        // With every hour counted, Logo has used 3 of its 6 budget hours, 50 %; Website's monthly
        // budget counts only December's 3 h and 135.00, 3 of 10 hours giving 30 %; Audit has no
        // budget and shows nothing.
        QTest::newRow("all time counted")
            << true << QStringList{"3.00 / 6.00 h", "3.00 / 10.00 h; 135.00 / 1,000.00", ""}
            << QStringList{"50 %", "30 %", ""};
        // With billable time only, the same rows show nothing used and 0 %.
        QTest::newRow("billable time only")
            << false << QStringList{"0.00 / 6.00 h", "0.00 / 10.00 h; 0.00 / 1,000.00", ""}
            << QStringList{"0 %", "0 %", ""};
    }

    void budgetColumnsShowWhatEachPeriodUsed() {
        QFETCH(bool, countNonBillable);
        QFETCH(QStringList, used);
        QFETCH(QStringList, share);
        // Website gets an hours and an amount budget per month, Logo an hours budget alone.
        TestSql::exec(QStringLiteral("UPDATE PROJECT SET PR_BUDGETHOURS = 10, PR_BUDGETAMOUNT = "
                                     "1000, PR_BUDGETMONTHLY = 'Y' WHERE PR_PK = '{WEB}'"));
        TestSql::exec(
            QStringLiteral("UPDATE PROJECT SET PR_BUDGETHOURS = 6 WHERE PR_PK = '{LOGO}'"));
        // The choice is saved, with its error text shown on failure, before the page is opened.
        ReminderSettings settings;
        settings.countNonBillable = countNonBillable;
        QString error;
        QVERIFY2(settings.Save(error), qPrintable(error));
        auto page = OpenListPage<TListProjectsFrame>();
        QCOMPARE(shown(*page), (QStringList{"Logo", "Website", "Audit"}));
        QCOMPARE(shown(*page, 8), used);
        QCOMPARE(shown(*page, 9), share);
    }

    void search_data() {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("hideCompleted");
        QTest::addColumn<QStringList>("found");
        // Letter case counts: "Ac" finds Acme's two projects but not those of "acme labs".
        QTest::newRow("client prefix, letter case counts")
            << "Ac"
            << "" << QDate() << false << QStringList{"Logo", "Website"};
        QTest::newRow("project prefix") << ""
                                        << "Web" << QDate() << false << QStringList{"Website"};
        QTest::newRow("exactly that start date")
            << ""
            << "" << QDate(2026, 12, 1) << false << QStringList{"Website"};
        // The start date matches one day only: 11/29, a day before Logo's 11/30 start, finds
        // nothing, while 12/1 finds Website.
        QTest::newRow("the day before starts nothing here")
            << ""
            << "" << QDate(2026, 11, 29) << false << QStringList{};
        QTest::newRow("completed hidden")
            << ""
            << "" << QDate() << true << QStringList{"Website", "Audit"};
        // "acme" leaves out Acme by its letter case and the hidden Logo with it, leaving Audit.
        QTest::newRow("completed hidden with a client")
            << "acme"
            << "" << QDate() << true << QStringList{"Audit"};
    }

    void search() {
        QFETCH(QString, client);
        QFETCH(QString, project);
        QFETCH(QDate, start);
        QFETCH(bool, hideCompleted);
        QFETCH(QStringList, found);
        auto page = OpenListPage<TListProjectsFrame>();
        // Opens the search fields before anything is typed into them.
        child<QAction>(*page, "actSearch")->trigger();
        QTest::keyClicks(child<QLineEdit>(*page, "ClientName"), client);
        QTest::keyClicks(child<QLineEdit>(*page, "ProjectName"), project);
        // A null date is not set, so the picker keeps its empty state.
        if (start.isValid())
            child<TDateEdit>(*page, "StartDate")->setDate(start);
        child<QCheckBox>(*page, "cbShowHide")->setChecked(hideCompleted);
        // The box filters on its own: it is no criterion of Find.
        if (!client.isEmpty() || !project.isEmpty() || start.isValid())
            child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), found);
    }

    // The box filters at once and is kept in the options for the next page;
    // Reset shows every project again and keeps that too.
    void completedHiddenAcrossPages() {
        {
            // The inner scope closes the first page before the options are read and the second
            // page is opened.
            auto page = OpenListPage<TListProjectsFrame>();
            child<QCheckBox>(*page, "cbShowHide")->click();
            QCOMPARE(shown(*page), (QStringList{"Website", "Audit"}));
        }
        // A newly made options object must carry the choice the click stored.
        TProgramOptions stored;
        QVERIFY(stored.AutoHideProjects);
        auto page = OpenListPage<TListProjectsFrame>();
        QVERIFY(child<QCheckBox>(*page, "cbShowHide")->isChecked());
        QCOMPARE(shown(*page), (QStringList{"Website", "Audit"}));
        // Reset clears the box's filter and the stored choice with it.
        child<QAction>(*page, "ResetAction")->trigger();
        QCOMPARE(shown(*page), (QStringList{"Logo", "Website", "Audit"}));
        QVERIFY(!TProgramOptions().AutoHideProjects);
    }

    // Each row reached with the keyboard shows its own six totals; with no row
    // the six labels read "To Date:", as before the first row.
    void totalsFollowTheCurrentRow() {
        auto page = OpenListPage<TListProjectsFrame>();
        // The page is shown and exposed so the grid can take focus and key clicks.
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Rows follow the grid order Logo, Website, Audit, each traced in init; Audit has no
        // timesheets.
        const QList<QStringList> expected = {
            {"03:00:00", "$180.00", "03:00:00", "$180.00", "00:00:00", "$0.00"},    // Logo
            {"27:00:00", "$1,215.00", "03:00:00", "$135.00", "02:00:00", "$90.00"}, // Website
            {"00:00:00", "$0.00", "00:00:00", "$0.00", "00:00:00", "$0.00"}};       // Audit
        // The first row is current as the page opens, so its totals show before any key.
        QCOMPARE(totalsShown(*page), expected[0]);
        grid(*page)->setFocus();
        for (int row = 1; row < 3; ++row) {
            QTest::keyClick(grid(*page), Qt::Key_Down);
            QCOMPARE(totalsShown(*page), expected[row]);
        }
        // Moving back up shows Website's totals again: the labels follow moves in both directions.
        QTest::keyClick(grid(*page), Qt::Key_Up);
        QCOMPARE(totalsShown(*page), expected[1]);

        // A search that finds nothing leaves no current row; every label then reads "To Date:".
        child<QAction>(*page, "actSearch")->trigger();
        QTest::keyClicks(child<QLineEdit>(*page, "ProjectName"), QStringLiteral("Nothing"));
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(totalsShown(*page), QStringList(6, QStringLiteral("To Date:")));
    }

    // A sub-project is named under its parent; the parent's totals take in
    // the sub-project's time and say so, those of another project do not.
    void subProjectUnderItsParent() {
        // Checkout's parent is Website through PR_PR; it has no start date or rate of its own.
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_PR, PR_NAME, "
                                     "PR_STATUS) VALUES ('{SUB}', '{ACME}', '{WEB}', 'Checkout', "
                                     "'IN PROGRESS')"));
        // One hour at 45 on Tuesday 12/8, inside this week and this month.
        addTimesheet(QStringLiteral("{SUB}"), QStringLiteral("{ACME}"),
                     QDateTime(QDate(2026, 12, 8), QTime(9, 0)), 1, 45);
        auto page = OpenListPage<TListProjectsFrame>();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Sorted by its own name, Checkout comes before Logo, but it is shown after its parent's
        // name.
        QCOMPARE(shown(*page),
                 (QStringList{"Website \u203a Checkout", "Logo", "Website", "Audit"}));
        const auto title = [&page] { return child<QGroupBox>(*page, "GroupBox1")->title(); };
        // The first row is the sub-project itself: 1 h and $45.00 in every period.
        QCOMPARE(totalsShown(*page),
                 (QStringList{"01:00:00", "$45.00", "01:00:00", "$45.00", "01:00:00", "$45.00"}));
        QCOMPARE(title(), QStringLiteral("Total Hours/Earnings"));
        grid(*page)->setFocus();
        QTest::keyClick(grid(*page), Qt::Key_Down);
        // Logo has no sub-projects, so its title stays plain.
        QCOMPARE(title(), QStringLiteral("Total Hours/Earnings"));
        QTest::keyClick(grid(*page), Qt::Key_Down);
        // Website now takes in Checkout's hour: 27+1 = 28 h and 1,215+45 = 1,260.00 to date, 3+1 =
        // 4 h and 180.00 in the month, 2+1 = 3 h and 135.00 in the week.
        QCOMPARE(totalsShown(*page), (QStringList{"28:00:00", "$1,260.00", "04:00:00", "$180.00",
                                                  "03:00:00", "$135.00"}));
        QCOMPARE(title(), QStringLiteral("Total Hours/Earnings, sub-projects included"));
    }

    // The project's timesheets go first, then the project; the other
    // projects' timesheets stay.
    void deleteTakesTheTimesheets() {
        auto page = OpenListPage<TListProjectsFrame>();
        QStringList statements;
        QStringList said;
        deleteWebsite(*page, statements, said);
        // Two messages from the string table, in the order they were answered: the question, then
        // the closing message.
        QCOMPARE(said, (QStringList{LoadStr(7), LoadStr(18)}));
        // Only the DELETE statements are compared: the timesheets first, then the timer runs of
        // the project and of its sub-projects, then the project.
        QCOMPARE(statements.filter(QStringLiteral("DELETE")),
                 (QStringList{"DELETE FROM TIMESHEET\r\nWHERE\r\n (TS_PR = '{WEB}')\r\n",
                              "DELETE FROM TIMERRUN WHERE (TR_PR = :KEY OR TR_PR IN (SELECT "
                              "PR_PK FROM PROJECT WHERE PR_PR = :KEY))",
                              "DELETE FROM PROJECT\r\nWHERE\r\n (PR_PK = '{WEB}')\r\n"}));
        QCOMPARE(shown(*page), (QStringList{"Logo", "Audit"}));
        // Logo's timesheet is the only one left.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_PR FROM TIMESHEET")),
                 QStringList{"{LOGO}"});
    }

    // Sub-projects, expenses and stored files would point at a project that is
    // gone and drop out of every list: the delete is refused, naming them, and
    // nothing at all is deleted.
    void deleteRefusedWhileRecordsReferToIt_data() {
        QTest::addColumn<QStringList>("inserts");
        QTest::addColumn<QString>("named");
        QTest::newRow("an expense")
            << QStringList{"INSERT INTO EXPENSES (EX_PK, EX_PR, EX_CL) VALUES ('{EX}', '{WEB}', "
                           "'{ACME}')"}
            << QStringLiteral("still has 1 expense.");
        // The sub-projects are named in name order, Blog before Shop, although Shop is inserted
        // first.
        QTest::newRow("sub-projects")
            << QStringList{"INSERT INTO PROJECT (PR_PK, PR_CL, PR_PR, PR_NAME) VALUES ('{S1}', "
                           "'{ACME}', '{WEB}', 'Shop')",
                           "INSERT INTO PROJECT (PR_PK, PR_CL, PR_PR, PR_NAME) VALUES ('{S2}', "
                           "'{ACME}', '{WEB}', 'Blog')"}
            << QStringLiteral("still has 2 sub-projects (Blog, Shop).");
        // With both kinds present, expenses are named before stored files.
        QTest::newRow("a stored file and an expense")
            << QStringList{"INSERT INTO FILESTORAGE (FS_PK, FS_PR) VALUES ('{FS}', '{WEB}')",
                           "INSERT INTO EXPENSES (EX_PK, EX_PR) VALUES ('{EX}', '{WEB}')"}
            << QStringLiteral("still has 1 expense and 1 stored file.");
    }
    void deleteRefusedWhileRecordsReferToIt() {
        QFETCH(QStringList, inserts);
        QFETCH(QString, named);
        for (const QString& insert : inserts)
            TestSql::exec(insert);
        auto page = OpenListPage<TListProjectsFrame>();
        QStringList statements;
        QStringList said;
        deleteWebsite(*page, statements, said);
        // The question and the refusal; only the second names what refers to the project.
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[1].startsWith(QStringLiteral("This project ") + named), qPrintable(said[1]));
        // No DELETE reached the database, and Website's four timesheets remain.
        QCOMPARE(statements.filter(QStringLiteral("DELETE")), QStringList());
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_PR = "
                                               "'{WEB}'"))
                     .toInt(),
                 4);
        QVERIFY(shown(*page).contains(QStringLiteral("Website")));
    }

    // The listing by client: dates, percentages (0.00 for none), each project's
    // time and money, the client's sums at its end and the listing's at the end.
    void listing() {
        // The report files must be in place before printing; the test stops if they are not.
        QVERIFY(InstallReportFiles(QStringLiteral("listprojects")));
        auto page = OpenListPage<TListProjectsFrame>();
        // texts holds the printed report's texts in order; after(text, n) takes the n texts that
        // follow text.
        const QStringList texts = PrintedBy(child<QAction>(*page, "PrintAction"));
        const auto after = [&texts](const QString& text, int count) {
            return TextsAfter(texts, text, count);
        };
        // Logo's percentage of 0 prints as 0.00; its rate keeps four decimals.
        QCOMPARE(after(QStringLiteral("Logo"), 6),
                 (QStringList{"11/30/2026", "COMPLETED", "0.00", "87.4567", "03:00:00", "180.00"}));
        // Acme's group ends after Website, its last project by name.
        QCOMPARE(after(QStringLiteral("Website"), 7),
                 (QStringList{"12/1/2026", "IN PROGRESS", "37.50", "45.00", "27:00:00", "1,215.00",
                              "Total for Acme"}));
        // 27 + 3 hours and 1,215.00 + 180.00.
        QCOMPARE(after(QStringLiteral("Total for Acme"), 2), (QStringList{"30:00:00", "1,395.00"}));
        // Audit's zero date prints nothing, so its status follows the name; a missing percentage
        // and rate print as 0.00.
        QCOMPARE(after(QStringLiteral("Audit"), 5),
                 (QStringList{"IN PROGRESS", "0.00", "0.00", "00:00:00", "0.00"}));
        // Audit adds no time, so the grand total equals Acme's.
        QCOMPARE(after(QStringLiteral("3 projects"), 3),
                 (QStringList{"Grand total", "30:00:00", "1,395.00"}));
    }
};

QTEST_MAIN(TestListProjects)
#include "tst_listprojects.moc"
