#include "support/ListPageDriver.h"

#include "dataset/TClientDataset.h"
#include "lists/TListTodoFrame.h"
#include "platform/ProgramFolder.h"
#include "reports/Report.h"
#include "support/CurrentFolder.h"
#include "support/DialogDriver.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The texts of one grid column, top to bottom.
QStringList shown(QWidget& page, int column = 0) {
    return ListColumnTexts(page, column);
}

// Stores one task, keyed by its name in braces ("{Backup}"), so two tasks in one test need
// different names; the time and completed values go in as given, and an empty QVariant is how Call
// gets no time and no flag.
void addTask(const QString& name, const QDate& due, const QVariant& time, const QString& priority,
             const QString& category, const QString& status, const QVariant& completed) {
    TestSql::exec(QStringLiteral("INSERT INTO TODOLIST (TO_PK, TO_TASKNAME, TO_DUEDATE, "
                                 "TO_DUETIME, TO_PRIORITY, TO_CATEGORY, TO_STATUS, TO_COMPLETED) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QLatin1Char('{') + name + QLatin1Char('}'), name, due, time, priority, category,
                   status, completed});
}

// findText gives -1 for a text the list lacks, which clears the selection and fails the QVERIFY;
// that failure returns only from this helper, so the calling test goes on but is already marked
// failed.
void choose(QComboBox* list, const QString& text) {
    list->setCurrentIndex(list->findText(text));
    QVERIFY(list->currentIndex() >= 0);
}

} // namespace

class TestListTodo : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;
    std::unique_ptr<CurrentFolder> m_folder;

private slots:
    // Report is done; Invoice's flag is empty and Call's is NULL: neither is "N".
    void init() {
        m_fixture = std::make_unique<ListPageFixture>();
        m_folder = std::make_unique<CurrentFolder>();
        // Two tasks share 12/10 with different priorities, and three have priority "1 - LOW", so
        // date, priority and category filters each keep a different set of tasks.
        addTask(QStringLiteral("Backup"), QDate(2026, 12, 10), QTime(21, 30),
                QStringLiteral("3 - HIGH"), QStringLiteral("Office"), QStringLiteral("OPEN"),
                QStringLiteral("N"));
        addTask(QStringLiteral("Report"), QDate(2026, 12, 9), QTime(9, 15),
                QStringLiteral("1 - LOW"), QStringLiteral("Clients"), QStringLiteral("DONE"),
                QStringLiteral("Y"));
        addTask(QStringLiteral("Invoice"), QDate(2026, 12, 10), QTime(0, 0),
                QStringLiteral("1 - LOW"), QStringLiteral("Clients"), QStringLiteral("OPEN"),
                QStringLiteral(""));
        addTask(QStringLiteral("Call"), QDate(2026, 12, 12), QVariant(), QStringLiteral("1 - LOW"),
                QStringLiteral("Office"), QStringLiteral("WAITING"), QVariant());
        addTask(QStringLiteral("Plan"), QDate(2026, 12, 8), QTime(8, 0),
                QStringLiteral("2 - MEDIUM"), QStringLiteral("Office"), QStringLiteral("OPEN"),
                QStringLiteral("N"));
    }

    void cleanup() {
        // Released in the reverse order of their creation in init.
        m_folder.reset();
        m_fixture.reset();
    }

    // Ordered by due date, then priority; the due date with a four-digit year
    // (the locale's short date has two), the due time on the 24-hour clock.
    void statementColumnsAndOrder() {
        auto page = OpenListPage<TListTodoFrame>();
        // The statement's lines end in CRLF, and the comparison is exact, spaces and trailing line
        // break included.
        QCOMPARE(
            child<TClientDataset>(*page, "ListDataset")->commandText(),
            QStringLiteral("SELECT * FROM TODOLIST\r\nORDER BY TO_DUEDATE,TO_PRIORITY ASC\r\n"));
        // Worked order: Plan 12/8, Report 12/9, then on 12/10 Invoice ("1 - LOW") before Backup
        // ("3 - HIGH") because priority breaks the tie, and Call 12/12 last.
        QCOMPARE(shown(*page), (QStringList{"Plan", "Report", "Invoice", "Backup", "Call"}));
        QCOMPARE(shown(*page, 1),
                 (QStringList{"12/8/2026", "12/9/2026", "12/10/2026", "12/10/2026", "12/12/2026"}));
        // Invoice's midnight shows as "0:00:00", while Call's missing time leaves an empty cell.
        QCOMPARE(shown(*page, 2), (QStringList{"8:00:00", "9:15:00", "0:00:00", "21:30:00", ""}));
        QStringList titles;
        QAbstractItemModel* model = child<QTableView>(*page, "DBAdvStringGrid1")->model();
        // Reads every header title from the grid's model, so a column added or moved in the view
        // changes this list.
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Task Title", "Date Due", "Time Due", "Priority", "Status",
                                      "Category", "Completed (Y/N)", "User"}));
    }

    void find_data() {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("nothing set: every task")
            << QDate() << ""
            << "" << QStringList{"Plan", "Report", "Invoice", "Backup", "Call"};
        QTest::newRow("due on or after the date") << QDate(2026, 12, 10) << ""
                                                  << "" << QStringList{"Invoice", "Backup", "Call"};
        QTest::newRow("lowest priority") << QDate() << "1 - LOW"
                                         << "" << QStringList{"Report", "Invoice", "Call"};
        QTest::newRow("category") << QDate() << ""
                                  << "Office" << QStringList{"Plan", "Backup", "Call"};
        // Only Call passes all three: Invoice is due 12/10 and low but filed under Clients, and
        // Backup is Office on 12/10 but "3 - HIGH".
        QTest::newRow("all three") << QDate(2026, 12, 10) << "1 - LOW"
                                   << "Office" << QStringList{"Call"};
    }

    // Find filters what was read: the date keeps the tasks due on or after it.
    void find() {
        QFETCH(QDate, due);
        QFETCH(QString, priority);
        QFETCH(QString, category);
        QFETCH(QStringList, found);
        // Written before the page opens, so the category list is filled from it with its two
        // lines, CRLF-separated.
        WriteFile(QStringLiteral("todocat.txt"), "Office\r\nClients\r\n");
        auto page = OpenListPage<TListTodoFrame>();
        QCOMPARE(child<QComboBox>(*page, "cbCategory")->count(), 2);
        child<QAction>(*page, "actSearch")->trigger();
        // An invalid date, a blank priority or a blank category leaves that control as the search
        // opened it.
        if (due.isValid())
            child<TDateEdit>(*page, "TaskDate")->setDate(due);
        if (!priority.isEmpty())
            choose(child<QComboBox>(*page, "cbPriority"), priority);
        if (!category.isEmpty())
            choose(child<QComboBox>(*page, "cbCategory"), category);
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), found);
    }

    // A date typed into the search box counts at the first Find, made with the
    // focus still in the box; one that is no date stops the search, in words.
    void aTypedDueDateCountsAtOnce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("said");
        QTest::newRow("a date") << "12/10/2026" << QStringList{"Invoice", "Backup", "Call"} << "";
        QTest::newRow("no date") << "12/40/2026"
                                 << QStringList{"Plan", "Report", "Invoice", "Backup", "Call"}
                                 << "\"12/40/2026\" is not a date";
    }

    void aTypedDueDateCountsAtOnce() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QFETCH(QString, said);
        MessageQueue boxes;
        // An OK answer is queued only when a message box is expected, so the bad-date row can
        // close its box and go on.
        if (!said.isEmpty())
            boxes.answer(OkButton);
        auto page = OpenListPage<TListTodoFrame>();
        page->show();
        child<QAction>(*page, "actSearch")->trigger();
        auto* date = child<TDateEdit>(*page, "TaskDate");
        // The text is typed with the focus still in the date box, and Find runs without the focus
        // leaving it, so the date counts without an editing-finished step.
        date->setFocus();
        QTest::keyClicks(date, typed);
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), found);
        // Only the start of the first box's text is compared, so the message may say more after
        // the quoted date.
        QCOMPARE(boxes.texts().value(0).left(said.size()), said);
    }

    // Ticked, the tasks whose flag is not "N" go, an empty or missing flag
    // too; the box takes the place of a search, Find takes the box's place,
    // and unticking shows every task while the search keeps its values.
    void hideCompletedTasks() {
        auto page = OpenListPage<TListTodoFrame>();
        auto* hide = child<QCheckBox>(*page, "JvCheckBox1");
        auto* priority = child<QComboBox>(*page, "cbPriority");
        child<QAction>(*page, "actSearch")->trigger();
        choose(priority, QStringLiteral("1 - LOW"));
        child<QAction>(*page, "FindAction")->trigger();
        // The low-priority search alone keeps Report, Invoice and Call.
        QCOMPARE(shown(*page), (QStringList{"Report", "Invoice", "Call"}));

        hide->click();
        // Ticking drops the search: the result is Plan and Backup, the two "N" tasks across all
        // priorities, not only the low ones.
        QCOMPARE(shown(*page), (QStringList{"Plan", "Backup"}));
        QCOMPARE(child<TClientDataset>(*page, "ListDataset")->sortFields(),
                 QStringList{"TO_COMPLETED"});
        // Still in the order of the flag: none, empty, "Y".
        child<QAction>(*page, "FindAction")->trigger();
        QVERIFY(hide->isChecked());
        // With the box still ticked, Find brings back the low search in the dataset's TO_COMPLETED
        // order, so only the three tasks whose flag is not "N" show.
        QCOMPARE(shown(*page), (QStringList{"Call", "Invoice", "Report"}));

        // Three clicks from ticked end unticked (off, on, off), which checks that toggling more
        // than once still restores the full list.
        hide->click();
        hide->click();
        hide->click();
        QCOMPARE(shown(*page), (QStringList{"Plan", "Report", "Invoice", "Backup", "Call"}));
        QCOMPARE(priority->currentText(), QStringLiteral("1 - LOW"));
    }

    // Reset clears the date and both lists and unticks the box: every task shows.
    void resetClearsAll() {
        WriteFile(QStringLiteral("todocat.txt"), "Office\n");
        auto page = OpenListPage<TListTodoFrame>();
        auto* date = child<TDateEdit>(*page, "TaskDate");
        auto* priority = child<QComboBox>(*page, "cbPriority");
        auto* category = child<QComboBox>(*page, "cbCategory");
        child<QAction>(*page, "actSearch")->trigger();
        date->setDate(QDate(2026, 12, 10));
        choose(priority, QStringLiteral("3 - HIGH"));
        choose(category, QStringLiteral("Office"));
        child<QAction>(*page, "FindAction")->trigger();
        child<QCheckBox>(*page, "JvCheckBox1")->click();
        // Ticking after the Find replaces the search (date 12/10, high, Office, which keeps only
        // Backup) with the two "N" tasks.
        QCOMPARE(shown(*page), (QStringList{"Plan", "Backup"}));
        child<QAction>(*page, "ResetAction")->trigger();
        QVERIFY(date->isBlank());
        QCOMPARE(priority->currentIndex(), -1);
        QCOMPARE(category->currentIndex(), -1);
        QVERIFY(!child<QCheckBox>(*page, "JvCheckBox1")->isChecked());
        QCOMPARE(shown(*page), (QStringList{"Plan", "Report", "Invoice", "Backup", "Call"}));
    }

    // A category added in Manage Lists is offered when the page shows again.
    void categoryListFollowsItsFile() {
        auto page = OpenListPage<TListTodoFrame>();
        auto* category = child<QComboBox>(*page, "cbCategory");
        QCOMPARE(category->count(), 0);
        WriteFile(QStringLiteral("todocat.txt"), "Office\nClients\n");
        // Showing the page again rereads the file; both lines are offered in file order, with
        // nothing selected.
        page->show();
        QCOMPARE(category->count(), 2);
        QCOMPARE(category->itemText(1), QStringLiteral("Clients"));
        QCOMPARE(category->currentIndex(), -1);
    }

    // A column nobody sized fits its longest text, also when a longer one
    // comes after the page was last closed; one the person dragged keeps its width.
    void unsizedColumnsFitTheirTexts() {
        { auto page = OpenListPage<TListTodoFrame>(); }
        // The first page, opened and closed in the block above, ran before this longer category
        // and priority existed.
        const QString longest = QStringLiteral("Overseas suppliers");
        addTask(QStringLiteral("Escalate"), QDate(2026, 12, 11), QVariant(),
                QStringLiteral("5 - CRITICAL"), longest, QStringLiteral("OPEN"),
                QStringLiteral("N"));
        auto page = OpenListPage<TListTodoFrame>();
        auto* view = child<QTableView>(*page, "DBAdvStringGrid1");
        QHeaderView* titles = view->horizontalHeader();
        // Column 5 is Category and column 3 is Priority in the header order that
        // statementColumnsAndOrder checks; each must be wider than its longest text.
        QVERIFY(titles->sectionSize(5) > view->fontMetrics().horizontalAdvance(longest));
        QVERIFY(titles->sectionSize(3) >
                view->fontMetrics().horizontalAdvance(QStringLiteral("5 - CRITICAL")));
    }

    void noCategoryFileNoCategories() {
        auto page = OpenListPage<TListTodoFrame>();
        QCOMPARE(child<QComboBox>(*page, "cbCategory")->count(), 0);
    }

    // Print offers its four lists in a menu, beside the toolbar's button and
    // in the grid's menu; the button itself still prints.
    void printMenu() {
        auto page = OpenListPage<TListTodoFrame>();
        QMenu* menu = child<QAction>(*page, "PrintAction")->menu();
        QVERIFY(menu);
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << action->text();
        QCOMPARE(captions, (QStringList{"To Do List", "To Do List by Category",
                                        "To Do List by Priority", "To Do List by Status"}));
        QAction* print = child<QAction>(*page, "PrintAction");
        // The grid's popup menu holds PrintChosenAction, not PrintAction itself.
        QVERIFY(child<QMenu>(*page, "PopupMenu1")
                    ->actions()
                    .contains(child<QAction>(*page, "PrintChosenAction")));
        QToolButton* button = nullptr;
        // Looks for the toolbar button whose default action is PrintAction; if several match, the
        // last one is checked.
        for (QToolButton* b : page->findChildren<QToolButton*>()) {
            if (b->defaultAction() == print)
                button = b;
        }
        QVERIFY(button);
        // MenuButtonPopup splits the button, so a click prints while its arrow opens the four-list
        // menu.
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    }

    // Each list in its own order, with a count of its tasks (and of each
    // group's); a task due at midnight or at no time prints no due time. The
    // grid keeps its own order afterwards.
    void reports_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("task list")
            << "PrintListAction"
            << "listtasks" << QStringList{"Plan", "Report", "Backup", "Invoice", "Call"}
            << QStringList{};
        QTest::newRow("by category")
            << "PrintListActionByCategory"
            << "listtasksbycategory" << QStringList{"Report", "Invoice", "Plan", "Backup", "Call"}
            << QStringList{"Clients", "2 tasks", "Office", "3 tasks"};
        QTest::newRow("by priority")
            << "PrintListActionByPriority"
            << "listtasksbypriority" << QStringList{"Report", "Invoice", "Call", "Plan", "Backup"}
            << QStringList{"1 - LOW", "3 tasks", "2 - MEDIUM", "1 task", "3 - HIGH", "1 task"};
        QTest::newRow("by status")
            << "PrintListActionByStatus"
            << "listtasksbystatus" << QStringList{"Report", "Plan", "Invoice", "Backup", "Call"}
            << QStringList{"DONE", "1 task", "OPEN", "3 tasks", "WAITING", "1 task"};
    }

    void reports() {
        QFETCH(QString, action);
        QFETCH(QString, report);
        QFETCH(QStringList, order);
        QFETCH(QStringList, groups);
        // Installs this report's files; both the letter and A4 layouts must then load, or the test
        // fails with the loader's error text.
        QVERIFY(InstallReportFiles(report));
        for (const char* paper : {"ltr", "a4"}) {
            Report file;
            QVERIFY2(
                file.load(ProgramFolder() +
                          QStringLiteral("reports/%1_%2.frf").arg(report, QLatin1String(paper))),
                qPrintable(file.errorString()));
        }
        auto page = OpenListPage<TListTodoFrame>();
        // The grid ordered by title, descending.
        QHeaderView* titles = child<QTableView>(*page, "DBAdvStringGrid1")->horizontalHeader();
        // Two clicks on the title column sort the grid by title descending, so Report leads
        // (Report, Plan, Invoice, Call, Backup), an order no report uses.
        emit titles->sectionClicked(0);
        emit titles->sectionClicked(0);
        const QStringList before = shown(*page);
        QCOMPARE(before.first(), QStringLiteral("Report"));

        const QStringList texts = PrintedBy(child<QAction>(*page, qPrintable(action)));
        // The task names, and each group's title (repeated in its rows) and count.
        QStringList names;
        QStringList groupLines;
        // A group title is repeated in its rows, so a title is kept only when it differs from the
        // last kept line; for example, Clients, Clients, "2 tasks" yields Clients, "2 tasks".
        for (const QString& text : texts) {
            if (order.contains(text))
                names << text;
            else if (groups.contains(text) && (groupLines.isEmpty() || groupLines.last() != text))
                groupLines << text;
        }
        QCOMPARE(names, order);
        QCOMPARE(groupLines, groups);
        const auto after = [&texts](const QString& text, int count) {
            return TextsAfter(texts, text, count);
        };
        // The report prints Backup's 21:30 on the 12-hour clock as "9:30:00 PM".
        QCOMPARE(after(QStringLiteral("Backup"), 2), (QStringList{"12/10/2026", "9:30:00 PM"}));
        // Invoice (midnight) and Call (no time) go straight from date to priority, so neither
        // prints a due time.
        QCOMPARE(after(QStringLiteral("Invoice"), 2), (QStringList{"12/10/2026", "1 - LOW"}));
        QCOMPARE(after(QStringLiteral("Call"), 2), (QStringList{"12/12/2026", "1 - LOW"}));
        // "5 tasks" is the count over all five seeded tasks, printed in every list.
        QVERIFY(texts.contains(QStringLiteral("5 tasks")));
        // Printing leaves the grid's title-descending order as it was.
        QCOMPARE(shown(*page), before);
    }
};

QTEST_MAIN(TestListTodo)
#include "tst_listtodo.moc"
