/*
 * Tests the owner filters of the timesheets and expenses list pages and the user search box. Each
 * test marks three rows as owned by "ann", by "bob" and by nobody, and opens the page with "ann"
 * as the program's person. Both the grid and the printed listing are then checked, as Mine only, a
 * search and Reset change which rows are shown. The owner texts are sorted before they are
 * compared, so whatever order the grid is in does not matter.
 */
#include "support/ListPageDriver.h"

#include "base/TProgramOptions.h"
#include "lists/TListExpensesFrame.h"
#include "lists/TListTimesheetsFrame.h"
#include "lists/TUserSearchBox.h"
#include "support/ListPageFixture.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

// The texts of the list's User column, in order, whatever the grid shows them in.
QStringList owners(QWidget& page) {
    // The User column is found by its header title, so the two list pages need not put it at the
    // same index.
    const QAbstractItemModel* model =
        page.findChild<QTableView*>(QStringLiteral("DBAdvStringGrid1"))->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() == QLatin1String("User")) {
            QStringList texts = ListColumnTexts(page, column);
            // After sorting, the empty text of the row without an owner comes before "ann" and
            // "bob".
            std::sort(texts.begin(), texts.end());
            return texts;
        }
    }
    // A list that cannot equal any expected owner list, so a page without the column fails the
    // comparison and names the cause.
    return {QStringLiteral("no User column")};
}

// The owners the page's printed listing names, in order; a row from before
// names were kept prints none.
QStringList printedOwners(QWidget& page) {
    QStringList texts = PrintedBy(page.findChild<QAction*>(QStringLiteral("PrintListAction")));
    // Every printed text other than the two names is dropped, so the row without an owner leaves
    // nothing behind.
    texts.removeIf([](const QString& text) {
        return text != QLatin1String("ann") && text != QLatin1String("bob");
    });
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Ann's, Bob's and a row from before names were kept.
void setOwners(const QString& table, const QString& prefix, const QStringList& keys) {
    // Needs at least three keys: the first row goes to ann, the second to bob, and the third gets
    // a null owner.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2_USER = ? WHERE %2_PK = ?").arg(table, prefix);
    TestSql::exec(sql, {QStringLiteral("ann"), keys[0]});
    TestSql::exec(sql, {QStringLiteral("bob"), keys[1]});
    TestSql::exec(sql, {QVariant(), keys[2]});
}

} // namespace

// The timesheets and expenses lists show everyone's rows with their owner, the
// person's own only, or those of the people searched for; their listings print
// the rows shown, each with its owner.
class TestListOwners : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;

    // Runs the same checks on either list page. The printed listing is compared without the empty
    // owner, because printedOwners drops it.
    template <class Page> void mineOnlyKeepsThePersonsRows(const char* listing) {
        QVERIFY(InstallReportFiles(QLatin1String(listing)));
        auto page = OpenListPage<Page>();
        const QStringList everyone{QString(), QStringLiteral("ann"), QStringLiteral("bob")};
        QCOMPARE(owners(*page), everyone);
        QCOMPARE(printedOwners(*page), everyone.mid(1));
        // The template keyword is needed because Page is a template parameter.
        auto* mine = page->template findChild<QCheckBox*>(QStringLiteral("MineOnly"));
        mine->setChecked(true);
        // Only ann's row remains, as ann is the person set in init().
        QCOMPARE(owners(*page), QStringList{QStringLiteral("ann")});
        QCOMPARE(printedOwners(*page), QStringList{QStringLiteral("ann")});
        mine->setChecked(false);
        QCOMPARE(owners(*page), everyone);
        // A search by the beginning of a name.
        page->template findChild<QLineEdit*>(QStringLiteral("UserName"))
            ->setText(QStringLiteral("bo"));
        page->FindAction->trigger();
        QCOMPARE(owners(*page), QStringList{QStringLiteral("bob")});
        QCOMPARE(printedOwners(*page), QStringList{QStringLiteral("bob")});
        // Reset brings back all three rows after the search.
        page->ResetAction->trigger();
        QCOMPARE(owners(*page), everyone);
    }

private slots:
    void init() {
        m_fixture = std::make_unique<ListPageFixture>();
        // The person whose rows Mine only keeps.
        options->PersonName = QStringLiteral("ann");
    }

    void cleanup() { m_fixture.reset(); }

    void timesheets() {
        SampleTimesheets::add();
        // Keeps only the three sample rows that setOwners marks, so the owner list has exactly
        // three entries.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PK NOT IN ('{T1}', '{T3}', "
                                     "'{T5}')"));
        setOwners(QStringLiteral("TIMESHEET"), QStringLiteral("TS"),
                  {QStringLiteral("{T1}"), QStringLiteral("{T3}"), QStringLiteral("{T5}")});
        mineOnlyKeepsThePersonsRows<TListTimesheetsFrame>("listtimesheets");
    }

    // The line under the listing's title says whose rows it holds.
    void timesheetListingSaysWhoseRows() {
        QVERIFY(InstallReportFiles(QLatin1String("listtimesheets")));
        SampleTimesheets::add();
        setOwners(QStringLiteral("TIMESHEET"), QStringLiteral("TS"),
                  {QStringLiteral("{T1}"), QStringLiteral("{T3}"), QStringLiteral("{T5}")});
        auto page = OpenListPage<TListTimesheetsFrame>();
        // Prints the listing again on each call and returns its criteria line, or an empty text
        // when there is none.
        const auto criteria = [&page] {
            const QStringList texts =
                PrintedBy(page->findChild<QAction*>(QStringLiteral("PrintListAction")));
            const auto line = std::find_if(texts.cbegin(), texts.cend(), [](const QString& t) {
                return t.startsWith(QLatin1String("All clients"));
            });
            return line == texts.cend() ? QString() : *line;
        };
        // Without a filter the criteria line says nothing about whose entries it holds.
        QVERIFY(!criteria().contains(QLatin1String("entries")));
        page->findChild<QCheckBox*>(QStringLiteral("MineOnly"))->setChecked(true);
        QVERIFY2(criteria().endsWith(QLatin1String("ann's entries")), qPrintable(criteria()));
        page->findChild<QCheckBox*>(QStringLiteral("MineOnly"))->setChecked(false);
        page->findChild<QLineEdit*>(QStringLiteral("UserName"))->setText(QStringLiteral("bo"));
        page->FindAction->trigger();
        QVERIFY2(criteria().endsWith(QLatin1String("User: bo")), qPrintable(criteria()));
    }

    // A pasted name longer than a person's name is cut with a word.
    void aLongPastedNameIsTold() {
        TUserSearchBox box;
        box.show();
        box.activateWindow();
        // The box must be the active window before the key click, so that the paste reaches it.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QGuiApplication::clipboard()->setText(QString(30, QLatin1Char('n')));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        // The 30 pasted characters are cut down to the longest person name allowed.
        QCOMPARE(box.text(), QString(TProgramOptions::PersonNameLength, QLatin1Char('n')));
        // Waits until the tooltip shows, since it may not appear at once.
        QTRY_VERIFY2(QToolTip::isVisible() &&
                         QToolTip::text() ==
                             QStringLiteral("This field holds at most %1 characters.")
                                 .arg(TProgramOptions::PersonNameLength),
                     qPrintable(QToolTip::text()));
        // Hides the tooltip so that it does not stay up into the next test.
        QToolTip::hideText();
    }

    void expenses() {
        // Three expense rows that differ only in their keys, ready for setOwners.
        for (const char* key : {"{E1}", "{E2}", "{E3}"})
            TestSql::exec(QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_ITEM, EX_DATE) VALUES "
                                         "(?, 'Paper', '2026-03-02')"),
                          {QLatin1String(key)});
        setOwners(QStringLiteral("EXPENSES"), QStringLiteral("EX"),
                  {QStringLiteral("{E1}"), QStringLiteral("{E2}"), QStringLiteral("{E3}")});
        mineOnlyKeepsThePersonsRows<TListExpensesFrame>("listexpenses");
    }
};

QTEST_MAIN(TestListOwners)
#include "tst_listowners.moc"
