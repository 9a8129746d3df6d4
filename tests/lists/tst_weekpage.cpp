#include "base/TProgramOptions.h"
#include "lists/WeekGridModel.h"
#include "lists/WeekGridView.h"
#include "lists/WeekPage.h"
#include "platform/MessageBox.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

using SampleTimesheets::addTimesheet;

namespace {

// A Wednesday; in US English the week runs from Sunday 6 to Saturday 12 December.
const QDate Wednesday(2026, 12, 9);
const QDate Sunday(2026, 12, 6);

QDateTime at(QDate day, int hour, int minute = 0) {
    return QDateTime(day, QTime(hour, minute));
}

// Acme's Website (60 an hour) and Audit (no rate); Coding and Design.
void addProjects() {
    SampleTimesheets::addClient(QStringLiteral("{ACME}"), QStringLiteral("Acme Ltd"));
    SampleTimesheets::addProject(QStringLiteral("{WEB}"), QStringLiteral("{ACME}"),
                                 QStringLiteral("Website"));
    SampleTimesheets::addProject(QStringLiteral("{AUDIT}"), QStringLiteral("{ACME}"),
                                 QStringLiteral("Audit"));
    TestSql::exec(QStringLiteral("UPDATE PROJECT SET PR_RATE = 60 WHERE PR_PK = '{WEB}'"));
    SampleTimesheets::addCategory(QStringLiteral("{CODING}"), QStringLiteral("Coding"));
    SampleTimesheets::addCategory(QStringLiteral("{DESIGN}"), QStringLiteral("Design"));
}

void addWebsiteRow(const QString& key, QDate day, int hour, int minutes) {
    addTimesheet(key, QStringLiteral("{WEB}"), QStringLiteral("{ACME}"), QStringLiteral("{DESIGN}"),
                 at(day, hour), minutes, 60, true);
}

int rowOf(const WeekGridModel& model, const QString& projectKey) {
    for (int row = 0; row < model.projectCount(); ++row) {
        if (model.project(row)->projectKey == projectKey)
            return row;
    }
    return -1;
}

QModelIndex dayOf(const WeekGridModel& model, const QString& projectKey, QDate day) {
    return model.index(rowOf(model, projectKey),
                       WeekGridModel::FirstDayColumn + int(Sunday.daysTo(day)));
}

QString text(const QModelIndex& index) {
    return index.data().toString();
}

// The Website's timesheets of the day: minutes worked, amount, each "minutes amount".
QStringList websiteRows(QDate day) {
    QStringList rows;
    for (const QVariantList& row : TestSql::rows(
             QStringLiteral("SELECT DATEDIFF(SECOND, CAST('1899-12-30' AS TIMESTAMP), "
                            "TS_DURATION) / 60, TS_AMOUNT FROM TIMESHEET WHERE TS_PR = '{WEB}' "
                            "AND CAST(TS_STARTDATE AS DATE) = ? ORDER BY TS_STARTTIME"),
             {day}))
        rows << QStringLiteral("%1 %2").arg(row.at(0).toInt()).arg(row.at(1).toDouble());
    return rows;
}

} // namespace

class TestWeekPage : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;

private slots:
    void init() {
        m_fixture = std::make_unique<ListPageFixture>(at(Wednesday, 17));
        addProjects();
    }

    void cleanup() { m_fixture.reset(); }

    // A length typed into a day adds a timesheet when the day has none and
    // changes the one it has; anything else leaves the rows as they were and,
    // where the person typed something that cannot be taken, says why.
    void typingIntoADay_data() {
        QTest::addColumn<QList<int>>("before"); // minutes of the Website's rows that Wednesday
        QTest::addColumn<bool>("billed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("told");

        const QList<int> none;
        QTest::newRow("a new row") << none << false << "1:30" << QStringList{"90 90"} << "";
        QTest::newRow("past a day's hours")
            << none << false << "26:30" << QStringList{"1590 1590"} << "";
        QTest::newRow("digits as a time picker reads them")
            << none << false << "0245" << QStringList{"165 165"} << "";
        QTest::newRow("the one row changed")
            << QList<int>{120} << false << "3:15" << QStringList{"195 195"} << "";
        QTest::newRow("several rows are not edited")
            << QList<int>{60, 30} << false << "5:00" << QStringList{"60 60", "30 30"} << "";
        QTest::newRow("no length") << none << false << "half past" << QStringList{}
                                   << "\"half past\" is not a length of time";
        QTest::newRow("nothing worked")
            << QList<int>{120} << false << "0:00" << QStringList{"120 120"}
            << "A timesheet needs a length longer than none";
        QTest::newRow("a billed row is kept")
            << QList<int>{120} << true << "3:00" << QStringList{"120 120"}
            << "This timesheet is billed on invoice 2026-0003";
    }

    void typingIntoADay() {
        QFETCH(QList<int>, before);
        QFETCH(bool, billed);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QFETCH(QString, told);
        // Monday's row puts the Website in the week whatever Wednesday holds.
        addWebsiteRow(QStringLiteral("{MON}"), Wednesday.addDays(-2), 9, 60);
        for (int i = 0; i < before.size(); ++i)
            addWebsiteRow(QStringLiteral("{W%1}").arg(i), Wednesday, 9 + i * 2, before.at(i));
        if (billed) {
            TestSql::exec(QStringLiteral("INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_STATUS) "
                                         "VALUES ('{I1}', '2026-0003', 'Issued')"));
            TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = '{I1}' WHERE TS_PK = "
                                         "'{W0}'"));
        }
        MessageQueue boxes;
        if (!told.isEmpty())
            boxes.answer(OkButton);
        WeekPage page;
        QAbstractItemModelTester tester(page.Model);
        const QModelIndex cell = dayOf(*page.Model, QStringLiteral("{WEB}"), Wednesday);
        QCOMPARE(bool(page.Model->flags(cell) & Qt::ItemIsEditable), before.size() < 2);
        page.Model->setData(cell, typed);
        QTest::qWait(0); // what is told comes after the editor closed
        QCOMPARE(websiteRows(Wednesday), after);
        QCOMPARE(boxes.texts().value(0).left(told.size()), told);
        // The grid shows what the database holds.
        int minutes = 0;
        for (const QString& row : after)
            minutes += row.section(QLatin1Char(' '), 0, 0).toInt();
        QCOMPARE(text(dayOf(*page.Model, QStringLiteral("{WEB}"), Wednesday)),
                 minutes ? QStringLiteral("%1:%2:00")
                               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                               .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                         : QString());
    }

    // A new row is made as the timesheet window makes one: the project's
    // client and rate (billable with a rate), the category last used on the
    // project, the person, and a start where the day's last row ended.
    void aNewRowTakesSoundDefaults() {
        addWebsiteRow(QStringLiteral("{MON}"), Wednesday.addDays(-2), 9, 60);
        addTimesheet(QStringLiteral("{AUD}"), QStringLiteral("{AUDIT}"), QStringLiteral("{ACME}"),
                     QStringLiteral("{CODING}"), at(Wednesday, 8, 30), 165, 0, false);
        WeekPage page;
        page.Model->setData(dayOf(*page.Model, QStringLiteral("{WEB}"), Wednesday),
                            QStringLiteral("2:00"));
        QCOMPARE(TestSql::rowTexts(
                     QStringLiteral("SELECT TS_CL, TS_CA, TS_USER, TS_STARTDATE, TS_STARTTIME, "
                                    "TS_ENDTIME, TS_RATE, TS_BILLABLE, TS_AMOUNT FROM TIMESHEET "
                                    "WHERE TS_PR = '{WEB}' AND TS_PK <> '{MON}'")),
                 (QStringList{"{ACME}", "{DESIGN}", options->Person(), "2026-12-09T00:00:00.000",
                              "11:15:00.000", "13:15:00.000", "60", "1", "120"}));
        // A project never worked on takes the first category by name, and no rate bills nothing.
        page.Model->setData(dayOf(*page.Model, QStringLiteral("{AUDIT}"), Sunday),
                            QStringLiteral("1:00"));
        QCOMPARE(TestSql::rowTexts(QStringLiteral(
                     "SELECT TS_CA, TS_STARTTIME, TS_BILLABLE, TS_AMOUNT FROM TIMESHEET WHERE "
                     "TS_PR = '{AUDIT}' AND TS_PK <> '{AUD}'")),
                 (QStringList{"{CODING}", "09:00:00.000", "0", "0"}));
    }

    // Each day adds up over the projects, each project over the days; rows
    // just outside the week count in neither.
    void totals() {
        addWebsiteRow(QStringLiteral("{A}"), Sunday, 0, 90);
        addWebsiteRow(QStringLiteral("{B}"), Sunday, 14, 45);
        addWebsiteRow(QStringLiteral("{C}"), Sunday.addDays(6), 23, 60); // Saturday night
        addWebsiteRow(QStringLiteral("{OUT1}"), Sunday.addDays(-1), 23, 600);
        addWebsiteRow(QStringLiteral("{OUT2}"), Sunday.addDays(7), 0, 600);
        addTimesheet(QStringLiteral("{D}"), QStringLiteral("{AUDIT}"), QStringLiteral("{ACME}"),
                     QStringLiteral("{CODING}"), at(Sunday, 8), 1590, 0, false);
        WeekPage page;
        const WeekGridModel& model = *page.Model;
        QCOMPARE(model.projectCount(), 2);
        const int total = model.projectCount();
        const auto cell = [&model](int row, int column) { return text(model.index(row, column)); };
        const int web = rowOf(model, QStringLiteral("{WEB}"));
        const int audit = rowOf(model, QStringLiteral("{AUDIT}"));
        QCOMPARE(cell(web, WeekGridModel::FirstDayColumn), QStringLiteral("02:15:00"));
        QCOMPARE(cell(web, WeekGridModel::TotalColumn), QStringLiteral("03:15:00"));
        QCOMPARE(cell(audit, WeekGridModel::TotalColumn), QStringLiteral("26:30:00"));
        QCOMPARE(cell(total, WeekGridModel::FirstDayColumn), QStringLiteral("28:45:00"));
        QCOMPARE(cell(total, WeekGridModel::FirstDayColumn + 1), QStringLiteral("00:00:00"));
        QCOMPARE(cell(total, WeekGridModel::FirstDayColumn + 6), QStringLiteral("01:00:00"));
        QCOMPARE(cell(total, WeekGridModel::TotalColumn), QStringLiteral("29:45:00"));
    }

    // Last week's projects come over as rows without hours; nothing is written.
    void copyLastWeeksRows() {
        addWebsiteRow(QStringLiteral("{THIS}"), Wednesday, 9, 60);
        addWebsiteRow(QStringLiteral("{LAST}"), Wednesday.addDays(-7), 9, 60);
        addTimesheet(QStringLiteral("{AUD}"), QStringLiteral("{AUDIT}"), QStringLiteral("{ACME}"),
                     QStringLiteral("{CODING}"), at(Wednesday.addDays(-9), 9), 30, 0, false);
        WeekPage page;
        QCOMPARE(page.Model->projectCount(), 1);
        page.CopyButton->click();
        // Rows with hours and without stand in one order, by client and project.
        QCOMPARE(page.Model->projectCount(), 2);
        const int audit = rowOf(*page.Model, QStringLiteral("{AUDIT}"));
        QCOMPARE(audit, 0);
        for (int day = 0; day < WeekTimes::Days; ++day)
            QCOMPARE(text(page.Model->index(audit, WeekGridModel::FirstDayColumn + day)),
                     QString());
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 3);
        {
            // As the program starts again: still on its week.
            WeekPage again;
            QCOMPARE(again.Model->projectCount(), 2);
            QCOMPARE(rowOf(*again.Model, QStringLiteral("{AUDIT}")), audit);
        }
        // The copied row takes a length like any other, keeps its place in the
        // grid as it does (the keys typed next go on where they were), and
        // stays with its week.
        page.Model->setData(page.Model->index(audit, WeekGridModel::FirstDayColumn),
                            QStringLiteral("1:00"));
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 4);
        QCOMPARE(rowOf(*page.Model, QStringLiteral("{AUDIT}")), audit);
        page.NextButton->click();
        QCOMPARE(page.Model->projectCount(), 0);
    }

    // The week starts on the locale's first day of the week.
    void weekStartsOnTheLocalesFirstDay_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("first");
        QTest::newRow("Sunday in the US") << "en_US" << Wednesday << Sunday;
        QTest::newRow("Monday in Germany") << "de_DE" << Wednesday << QDate(2026, 12, 7);
        QTest::newRow("Saturday in Egypt") << "ar_EG" << Wednesday << QDate(2026, 12, 5);
        QTest::newRow("the first day itself")
            << "de_DE" << QDate(2026, 12, 7) << QDate(2026, 12, 7);
        QTest::newRow("the last day of the week")
            << "de_DE" << QDate(2026, 12, 13) << QDate(2026, 12, 7);
    }

    void weekStartsOnTheLocalesFirstDay() {
        QFETCH(QString, locale);
        QFETCH(QDate, day);
        QFETCH(QDate, first);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        WeekPage page;
        page.ShowWeek(day);
        QLocale::setDefault(before);
        QCOMPARE(page.FirstDay(), first);
    }

    // The timesheet someone else changed since the week was read is not
    // overwritten: the person is told, and the week shows it as it is now.
    void anotherChangeMeanwhileIsKept() {
        addWebsiteRow(QStringLiteral("{W}"), Wednesday, 9, 60);
        WeekPage page;
        TestSql::exec(QStringLiteral(
            "UPDATE TIMESHEET SET TS_DURATION = CAST('1899-12-30 01:30:00' AS TIMESTAMP), "
            "TS_AMOUNT = 90, TS_UPDATEDATE = '2026-12-09 16:00:00' WHERE TS_PK = '{W}'"));
        MessageQueue boxes;
        boxes.answer(OkButton);
        const QModelIndex cell = dayOf(*page.Model, QStringLiteral("{WEB}"), Wednesday);
        page.Model->setData(cell, QStringLiteral("4:00"));
        QTest::qWait(0);
        QCOMPARE(websiteRows(Wednesday), QStringList{"90 90"});
        QVERIFY2(boxes.texts().value(0).contains(QLatin1String("was not saved")),
                 qPrintable(boxes.texts().value(0)));
        QCOMPARE(text(cell), QStringLiteral("01:30:00"));
    }

    // A week filled in from the keyboard: type, Tab to the next day, type,
    // Enter; Tab leaves the grid after the last day.
    void aWeekFilledInByKeyboard() {
        addWebsiteRow(QStringLiteral("{MON}"), Sunday.addDays(1), 9, 60);
        WeekPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        WeekGridView* grid = page.Grid;
        grid->setFocus(Qt::TabFocusReason);
        QCOMPARE(grid->currentIndex(), dayOf(*page.Model, QStringLiteral("{WEB}"), Sunday));
        QTest::keyClick(grid, Qt::Key_Tab); // Monday holds a row already
        QTest::keyClick(grid, Qt::Key_Tab);
        // The first key opens the day's box, the rest go into it.
        QTest::keyClick(grid, '2');
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(":30"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0745"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(0); // Enter keeps the length once the box has seen the key
        QCOMPARE(websiteRows(Sunday.addDays(2)), QStringList{"150 150"});
        QCOMPARE(websiteRows(Sunday.addDays(3)), QStringList{"465 465"});
        // Over the existing row's length, typed from the start.
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, '1');
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(":15"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(0); // Enter keeps the length once the box has seen the key
        QCOMPARE(websiteRows(Sunday.addDays(1)), QStringList{"75 75"});
        grid->setCurrentIndex(dayOf(*page.Model, QStringLiteral("{WEB}"), Sunday.addDays(6)));
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(!grid->hasFocus());
    }
};

QTEST_MAIN(TestWeekPage)
#include "tst_weekpage.moc"
