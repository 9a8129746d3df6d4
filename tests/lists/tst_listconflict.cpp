/*
 * Tests a categories list page while OtherPerson, a second connection to the same test database,
 * changes the CATEGORIES rows under it. init starts the fixture at a fixed time and stores one
 * category, Coding, with a last-saved stamp. Each test opens the page, lets the other person
 * update, delete or insert rows, then drives delete, edit or refresh. It then checks the messages
 * shown, the list's texts and the rows left in the table. MessageQueue answers and ModalQueue
 * handlers are queued before the action that raises them.
 */
#include "support/ListPageDriver.h"

#include "dataset/TClientDataset.h"
#include "lists/TListCategoriesFrame.h"
#include "platform/Clock.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"
#include "support/OtherPerson.h"
#include "support/TestProgramFolder.h"
#include "support/TestSql.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// The fixture's clock starts at this moment, an hour after the seeded row's 08:00 stamp.
const QDateTime Start(QDate(2024, 3, 1), QTime(9, 0));

void trigger(QWidget& page, const char* action) {
    page.findChild<QAction*>(QLatin1String(action))->trigger();
}

int categoryCount() {
    // Counts rows in the database itself, so a check can tell a row truly gone from one merely
    // missing from the list.
    return TestSql::value(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")).toInt();
}

} // namespace

// A list page beside another person who changes its rows.
class TestListConflict : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;
    // Its writes stay out of the open page until the page reads again, as othersRowsComeIn shows.
    std::unique_ptr<OtherPerson> m_other;

private slots:
    void init() {
        m_fixture = std::make_unique<ListPageFixture>(Start);
        m_other = std::make_unique<OtherPerson>(TestSql::db());
        // The only row at the start. The other person's UPDATE moves its CA_UPDATEDATE to 08:30,
        // and the conflict message reports that time.
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_UPDATEDATE) "
                                     "VALUES ('{K}', 'Coding', '2024-03-01 08:00:00')"));
    }

    void cleanup() {
        // Torn down in the reverse order of creation.
        m_other.reset();
        m_fixture.reset();
    }

    // A delete of a record someone else changed or deleted since the list read
    // it deletes nothing, says so, and shows the records as they are now.
    void deleteMeetsAnotherChange_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("shownAfter");
        // The expected text carries the other person's save time, 08:30, as the message formats
        // it.
        QTest::newRow("changed") << QStringLiteral(
                                        "UPDATE CATEGORIES SET CA_NAME = 'Design', CA_UPDATEDATE = "
                                        "'2024-03-01 08:30:00'")
                                 << QStringLiteral("(saved at 3/1/2024 8:30:00 AM)")
                                 << QStringList{QStringLiteral("Design")};
        QTest::newRow("deleted") << QStringLiteral("DELETE FROM CATEGORIES")
                                 << QStringLiteral("(it has been deleted)") << QStringList();
    }

    void deleteMeetsAnotherChange() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, told);
        QFETCH(QStringList, shownAfter);
        auto page = OpenListPage<TListCategoriesFrame>();
        // The change lands after the page has read the row, so the delete works from a stale copy.
        m_other->exec(meanwhile);
        MessageQueue messages;
        // One answer per expected message: Yes confirms the delete, and OK dismisses the conflict
        // notice that follows.
        messages.answer(YesButton);
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.shown().size(), 2);
        const QString text = messages.shown()[1].text;
        // The second message is the conflict notice; only its opening is fixed.
        QVERIFY2(text.startsWith(QStringLiteral("This record was changed by someone else ") + told),
                 qPrintable(text));
        QCOMPARE(ListColumnTexts(*page, 0), shownAfter);
        // The table holds as many rows as the list shows, so the stale delete removed nothing.
        QCOMPARE(categoryCount(), int(shownAfter.size()));
    }

    // Unchanged since it was read, the record goes as before.
    void deleteOfUnchangedRecord() {
        auto page = OpenListPage<TListCategoriesFrame>();
        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(categoryCount(), 0);
        QCOMPARE(ListColumnTexts(*page, 0), QStringList());
    }

    // Someone else saved the record first; the person reads it again in the
    // dialog and closes it: the list shows their change too.
    void reloadedRecordShowsInTheList() {
        auto page = OpenListPage<TListCategoriesFrame>();
        ModalQueue modals;
        MessageQueue messages;
        // Runs once the edit dialog opens. The other person saves first; this person then types
        // over the name, saves, meets the conflict and answers Reload.
        modals.add([this, &messages](QDialog& d) {
            m_other->exec(QStringLiteral("UPDATE CATEGORIES SET CA_NAME = 'Design', "
                                         "CA_UPDATEDATE = '2024-03-01 08:30:00'"));
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("DBAdvEdit1"));
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Testing"));
            // The answer is queued before the click that raises the message.
            messages.answer(ReloadButton);
            d.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
            // Reload replaced the typed Testing with the other person's Design.
            QCOMPARE(name->text(), QStringLiteral("Design"));
            d.reject();
        });
        trigger(*page, "EditAction");
        // Only the conflict message appeared, and closing the dialog left the list showing the
        // reloaded name.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(ListColumnTexts(*page, 0), QStringList{QStringLiteral("Design")});
    }

    // F5 reads again, and so does showing the list after more than a minute;
    // the current record stays current.
    void othersRowsComeIn() {
        auto page = OpenListPage<TListCategoriesFrame>();
        QCOMPARE(page->findChild<QAction*>(QStringLiteral("RefreshAction"))->shortcut(),
                 QKeySequence(Qt::Key_F5));
        // Shown, active and with the grid focused, so the F5 key press reaches the refresh
        // shortcut.
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QWidget* grid = page->findChild<QWidget*>(QStringLiteral("DBAdvStringGrid1"));
        grid->setFocus();
        m_other->exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{A}', "
                                     "'Admin')"));
        // The other person's insert stays out of the list until it is read again.
        QCOMPARE(ListColumnTexts(*page, 0), QStringList{QStringLiteral("Coding")});
        QTest::keyClick(grid, Qt::Key_F5);
        QCOMPARE(ListColumnTexts(*page, 0),
                 (QStringList{QStringLiteral("Admin"), QStringLiteral("Coding")}));
        // The dataset's current row is still Coding after the reread, though Admin now sorts
        // before it.
        QCOMPARE(page->findChild<TClientDataset*>(QStringLiteral("ListDataset"))
                     ->asString(QStringLiteral("CA_NAME")),
                 QStringLiteral("Coding"));

        m_other->exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{B}', "
                                     "'Billing')"));
        // Hides the page, moves the clock on, shows the page again and counts the rows listed.
        const auto showAfter = [&page](qint64 msecs) {
            page->hide();
            Clock::advance(msecs);
            page->show();
            return ListColumnTexts(*page, 0).size();
        };
        // After 50 seconds the list is not read again. A further 61 seconds brings Billing in,
        // three rows in all.
        QCOMPARE(showAfter(50 * 1000), 2);
        QCOMPARE(showAfter(61 * 1000), 3);
    }
};

QTEST_MAIN(TestListConflict)
#include "tst_listconflict.moc"
