/*
 * Exercises the client/project picker dialog against a small database built for each test. Each
 * test inserts clients and projects by SQL, builds a TSelectClientProjectForm, and finds its tree,
 * check box and actions by object name. It then checks what the tree lists, which item is current,
 * and what the form reports once a choice is accepted or refused. A fresh ProgramFixture is made
 * before each test and dropped after it, so the rows fill() inserts never reach the next test. Two
 * helpers turn the tree into indented text and find a node by a slash-separated path of names, so
 * expectations read as plain string lists.
 */
#include "base/StringTable.h"
#include "data/TdmData.h"
#include "edit/TSelectClientProjectForm.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

// Each private slot is one test; QtTest calls init before it and cleanup after it.
class TestSelectClientProject : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

    // Key and name go into the SQL by plain substitution inside quotes, so they must hold no
    // single quote; the rate is formatted as a bare number.
    static void addClient(const QString& key, const QString& name, double rate) {
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME, CL_DEFAULTRATE) "
                                     "VALUES ('%1', '%2', %3)")
                          .arg(key, name)
                          .arg(rate));
    }

    // Parent and rate are passed as SQL fragments, not values: the caller gives "NULL", "''" or a
    // quoted key for the parent, and "NULL" or a bare number for the rate.
    static void addProject(const QString& key, const QString& client, const QString& parent,
                           const QString& name, const QString& status, const QString& rate) {
        TestSql::exec(
            QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_PR, PR_NAME, PR_STATUS, "
                           "PR_RATE) VALUES ('%1', '%2', %3, '%4', '%5', %6)")
                .arg(key, client, parent, name, status, rate));
    }

    // The tree as text: one line a node, children indented.
    static QStringList treeLines(const QTreeWidget* tree) {
        QStringList lines;
        // The recursive lambda is held in a std::function because a lambda cannot name itself;
        // capturing by reference lets each call reach that same object.
        const std::function<void(const QTreeWidgetItem*, const QString&)> add =
            [&](const QTreeWidgetItem* item, const QString& indent) {
                // Only column 0 is read, with two spaces per level of depth, so Subproject under
                // Acme/Website comes out as "    Subproject".
                lines << indent + item->text(0);
                for (int i = 0; i < item->childCount(); ++i)
                    add(item->child(i), indent + QStringLiteral("  "));
            };
        for (int c = 0; c < tree->topLevelItemCount(); ++c)
            add(tree->topLevelItem(c), QString());
        return lines;
    }

    // The node of a path of names: "Acme/Website/Subproject".
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& path) {
        // Starting from the invisible root lets top-level items be searched exactly like children.
        QTreeWidgetItem* found = tree->invisibleRootItem();
        for (const QString& name : path.split(QLatin1Char('/'))) {
            QTreeWidgetItem* next = nullptr;
            // The first child with the name wins; a later sibling with the same name cannot be
            // reached by path.
            for (int i = 0; i < found->childCount() && !next; ++i) {
                if (found->child(i)->text(0) == name)
                    next = found->child(i);
            }
            // A missing segment gives null rather than the deepest match found, which is why
            // callers QVERIFY or compare the result.
            if (!next)
                return nullptr;
            found = next;
        }
        return found;
    }

    static void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
        // The click lands at the centre of the item's visual rect, so the item must be laid out
        // and visible: the form shown and its parents expanded.
        const QPoint at = tree->visualItemRect(item).center();
        // An item view takes a double click only on the item that was pressed.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    // Clients go in out of name order (Acme, Zeta, Beta) so the tree's sorting is tested. Acme
    // gets four projects, one of them a sub-project of Website; Beta gets one, and Zeta none. The
    // statuses cover IN PROGRESS, COMPLETED and NOT YET STARTED, so the hide check box has
    // something to remove.
    void fill() {
        addClient(QStringLiteral("{C1}"), QStringLiteral("Acme"), 50);
        addClient(QStringLiteral("{C2}"), QStringLiteral("Zeta"), 70);
        addClient(QStringLiteral("{C3}"), QStringLiteral("Beta"), 60);
        const QString null = QStringLiteral("NULL");
        const QString empty = QStringLiteral("''");
        addProject(QStringLiteral("{P1}"), QStringLiteral("{C1}"), null, QStringLiteral("Website"),
                   QStringLiteral("IN PROGRESS"), QStringLiteral("80"));
        // Audit's parent is an empty string rather than NULL, and it still lists directly under
        // Acme; its rate is 0, which the choosing rows check.
        addProject(QStringLiteral("{P2}"), QStringLiteral("{C1}"), empty, QStringLiteral("Audit"),
                   QStringLiteral("COMPLETED"), QStringLiteral("0"));
        addProject(QStringLiteral("{P3}"), QStringLiteral("{C1}"), QStringLiteral("'{P1}'"),
                   QStringLiteral("Subproject"), QStringLiteral("IN PROGRESS"),
                   QStringLiteral("90"));
        // Planning's rate is NULL, not a number.
        addProject(QStringLiteral("{P4}"), QStringLiteral("{C1}"), null, QStringLiteral("Planning"),
                   QStringLiteral("NOT YET STARTED"), null);
        addProject(QStringLiteral("{P5}"), QStringLiteral("{C3}"), null, QStringLiteral("Mobile"),
                   QStringLiteral("IN PROGRESS"), QStringLiteral("40"));
    }

private slots:
    // A new fixture per test; cleanup resets it so no data or state carries into the next test.
    void init() { m_program = std::make_unique<ProgramFixture>(); }
    void cleanup() { m_program.reset(); }

    // The expected tree lists clients alphabetically, and projects alphabetically under their
    // parent.
    void treeOfClientsProjectsAndSubProjects() {
        fill();
        TSelectClientProjectForm form;
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"));
        auto* hide = form.findChild<QCheckBox*>(QStringLiteral("cbShowHide"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Select Client / Project"));
        // The sub-project under its parent; a client without projects stands alone.
        const QStringList all = {"Acme",           "  Audit", "  Planning", "  Website",
                                 "    Subproject", "Beta",    "  Mobile",   "Zeta"};
        QCOMPARE(treeLines(tree), all);
        // The clients that have projects start expanded, and the first top-level item is current.
        QVERIFY(tree->topLevelItem(0)->isExpanded() && tree->topLevelItem(1)->isExpanded());
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(form.focusWidget(), tree); // the choice is made there, not on the tab
        QCOMPARE(hide->text(), QStringLiteral("Hide Completed Projects"));

        // Only projects in progress stay, "NOT YET STARTED" ones go as well.
        hide->click();
        // Hiding removes COMPLETED Audit and NOT YET STARTED Planning; Zeta, with no projects at
        // all, stays.
        QCOMPARE(treeLines(tree),
                 (QStringList{"Acme", "  Website", "    Subproject", "Beta", "  Mobile", "Zeta"}));
        QCOMPARE(hide->text(), QStringLiteral("Show Completed Projects"));
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        // A second click restores the full tree and the original label.
        hide->click();
        QCOMPARE(treeLines(tree), all);
        QCOMPARE(hide->text(), QStringLiteral("Hide Completed Projects"));

        // The sub-projects of a hidden project stand under its client.
        TestSql::exec(
            QStringLiteral("UPDATE PROJECT SET PR_STATUS = 'COMPLETED' WHERE PR_PK = '{P1}'"));
        // The second form is built after the status update, so its tree is read from the changed
        // data.
        TSelectClientProjectForm later;
        later.findChild<QCheckBox*>(QStringLiteral("cbShowHide"))->click();
        // With Website completed and hidden, its sub-project is listed directly under Acme rather
        // than vanishing with it.
        QCOMPARE(treeLines(later.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"))),
                 (QStringList{"Acme", "  Subproject", "Beta", "  Mobile", "Zeta"}));
    }

    void expandAndCollapseFromTheMenu() {
        fill();
        TSelectClientProjectForm form;
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"));
        QStringList menu;
        for (const QAction* action : tree->actions())
            menu << action->text();
        // The tree's actions make its context menu in this order; the empty string stands for the
        // separator between the selection and all-items pairs.
        QCOMPARE(menu,
                 QStringList({QStringLiteral("Expand &Selection"),
                              QStringLiteral("Collapse &Selection"), QString(),
                              QStringLiteral("Expand &All"), QStringLiteral("Collapse A&ll")}));
        // Each action is found by object name and triggered directly, without opening the menu.
        const auto run = [&](const char* name) {
            form.findChild<QAction*>(QLatin1String(name))->trigger();
        };
        run("CollapseAllAction");
        QVERIFY(!tree->topLevelItem(0)->isExpanded() && !tree->topLevelItem(1)->isExpanded());
        // The selection actions touch only the current item: expanding Beta leaves Acme collapsed,
        // and collapsing Beta after Expand All leaves Acme open.
        tree->setCurrentItem(tree->topLevelItem(1));
        run("ExpandSelectionAction");
        QVERIFY(!tree->topLevelItem(0)->isExpanded() && tree->topLevelItem(1)->isExpanded());
        run("ExpandAllAction");
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        run("CollapseSelectionAction");
        QVERIFY(tree->topLevelItem(0)->isExpanded() && !tree->topLevelItem(1)->isExpanded());
    }

    // Each row gives the calling dialog's object name (empty: no parent), the path to pick, double
    // click or Enter, whether the form accepts, the four reported strings and the rate.
    void choosing_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("results"); // client key, client, project key, project
        QTest::addColumn<double>("rate");

        const QString timesheet = QStringLiteral("TimesheetDetailForm");
        const QString project = QStringLiteral("ProjectDetailForm");
        // Zeta has no projects; for a project form the client alone is accepted, with an empty
        // project and the client's default rate of 70.
        QTest::newRow("lone client for a project")
            << project << QStringLiteral("Zeta") << true << true
            << QStringList({QStringLiteral("{C2}"), QStringLiteral("Zeta"), QString(), QString()})
            << 70.0;
        QTest::newRow("client with projects, no caller, Enter")
            << QString() << QStringLiteral("Acme") << false << true
            << QStringList({QStringLiteral("{C1}"), QStringLiteral("Acme"), QString(), QString()})
            << 50.0;
        // Audit's own rate is 0 and the expected rate is 0, not Acme's 50, so a zero project rate
        // is kept.
        QTest::newRow("project rate 0 is not the client's")
            << QString() << QStringLiteral("Acme/Audit") << false << true
            << QStringList({QStringLiteral("{C1}"), QStringLiteral("Acme"), QStringLiteral("{P2}"),
                            QStringLiteral("Audit")})
            << 0.0;
        // A timesheet caller needs a project: picking a bare client is refused, every result stays
        // empty and the rate is 0.
        QTest::newRow("client refused for a timesheet, double click")
            << timesheet << QStringLiteral("Acme") << true << false
            << QStringList({QString(), QString(), QString(), QString()}) << 0.0;
        QTest::newRow("client refused for a timesheet, Enter")
            << timesheet << QStringLiteral("Zeta") << false << false
            << QStringList({QString(), QString(), QString(), QString()}) << 0.0;
        // The client of a sub-project is Acme, two levels up, while the rate of 90 is Subproject's
        // own.
        QTest::newRow("sub-project for a timesheet: its own client")
            << timesheet << QStringLiteral("Acme/Website/Subproject") << false << true
            << QStringList({QStringLiteral("{C1}"), QStringLiteral("Acme"), QStringLiteral("{P3}"),
                            QStringLiteral("Subproject")})
            << 90.0;
        QTest::newRow("project for a timesheet")
            << timesheet << QStringLiteral("Beta/Mobile") << true << true
            << QStringList({QStringLiteral("{C3}"), QStringLiteral("Beta"), QStringLiteral("{P5}"),
                            QStringLiteral("Mobile")})
            << 40.0;
    }

    void choosing() {
        QFETCH(QString, caller);
        QFETCH(QString, path);
        QFETCH(bool, byDoubleClick);
        QFETCH(bool, accepted);
        QFETCH(QStringList, results);
        QFETCH(double, rate);
        fill();
        // The caller reaches the form only through this widget's object name; with an empty caller
        // no parent is passed at all.
        QWidget callingDialog;
        callingDialog.setObjectName(caller);
        MessageQueue boxes;
        // An OK answer is queued only for the one warning a refusal raises.
        if (!accepted)
            boxes.answer(OkButton);
        TSelectClientProjectForm form(caller.isEmpty() ? nullptr : &callingDialog);
        // The form is shown and exposed so that mouse events at item positions reach a real
        // viewport.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"));
        QTreeWidgetItem* item = node(tree, path);
        QVERIFY(item);
        tree->setCurrentItem(item);
        // Focus goes to the tree so the Return key is delivered there.
        tree->setFocus();
        if (byDoubleClick)
            doubleClick(tree, item);
        else
            QTest::keyClick(tree, Qt::Key_Return);

        QCOMPARE(form.result() == QDialog::Accepted, accepted);
        // Accepting closes the dialog; a refusal leaves it open.
        QCOMPARE(form.isVisible(), !accepted);
        QCOMPARE(QStringList({form.SelectedClientKey(), form.SelectedClientName(),
                              form.SelectedProjectKey(), form.SelectedProjectName()}),
                 results);
        QCOMPARE(form.SelectedRate(), rate);
        if (!accepted) {
            // Exactly one box is expected: a warning whose text equals the string-table entry
            // LoadStr(14) returns.
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown()[0].kind, MessageKind::Warning);
            QCOMPARE(boxes.shown()[0].text, LoadStr(14));
        }
    }

    // The picker opens on what the calling box holds, with the keys in its tree.
    void opensOnTheCurrentChoice_data() {
        // When the keys list is empty the row tests SelectCurrentNamed with the names instead of
        // SelectCurrent.
        QTest::addColumn<QStringList>("keys");  // client, project; none: by name
        QTest::addColumn<QStringList>("names"); // client, project
        QTest::addColumn<QString>("selected");
        const QStringList none;
        QTest::newRow("a project")
            << QStringList{"{C3}", "{P5}"} << none << QStringLiteral("Beta/Mobile");
        QTest::newRow("a client") << QStringList{"{C2}", ""} << none << QStringLiteral("Zeta");
        QTest::newRow("a sub-project, under its parent")
            << QStringList{"{C1}", "{P3}"} << none << QStringLiteral("Acme/Website/Subproject");
        // An unknown client key falls back to the first top-level item, Acme, as does an empty
        // choice.
        QTest::newRow("a client no longer there")
            << QStringList{"{C9}", ""} << none << QStringLiteral("Acme");
        QTest::newRow("nothing chosen yet")
            << QStringList{"", ""} << none << QStringLiteral("Acme");
        QTest::newRow("names in another case")
            << none << QStringList{"beta", "MOBILE"} << QStringLiteral("Beta/Mobile");
        QTest::newRow("a name typed in part")
            << none << QStringList{"ze", ""} << QStringLiteral("Zeta");
        // Alphabeta, added only for this test, contains "beta" and sorts first, yet the exact name
        // Beta is chosen.
        QTest::newRow("a whole name before one that holds it")
            << none << QStringList{"Beta", ""} << QStringLiteral("Beta");
        // Mobile belongs to Beta, so under client Zeta only the client can be selected.
        QTest::newRow("a project of another client")
            << none << QStringList{"Zeta", "Mobile"} << QStringLiteral("Zeta");
        QTest::newRow("no name") << none << QStringList{"", ""} << QStringLiteral("Acme");
    }

    void opensOnTheCurrentChoice() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, names);
        QFETCH(QString, selected);
        fill();
        addClient(QStringLiteral("{C4}"), QStringLiteral("Alphabeta"), 10);
        TSelectClientProjectForm form;
        // The choice is made before the form is shown, as a calling dialog would do.
        if (keys.isEmpty())
            form.SelectCurrentNamed(names[0], names[1]);
        else
            form.SelectCurrent(keys[0], keys[1]);
        form.show();
        // Waiting for an active window rather than only an exposed one is needed because the focus
        // is checked next.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"));
        QCOMPARE(tree->currentItem(), node(tree, selected));
        QCOMPARE(QApplication::focusWidget(), tree);
        // Exactly one item is selected, and it is the current one.
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{node(tree, selected)});
    }

    // Hiding the completed projects keeps the choice where the tree still lists it.
    void choiceKeptWhenCompletedProjectsHide() {
        fill();
        TSelectClientProjectForm form;
        form.SelectCurrent(QStringLiteral("{C3}"), QStringLiteral("{P5}"));
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"));
        auto* hide = form.findChild<QCheckBox*>(QStringLiteral("cbShowHide"));
        // Mobile is in progress, so it stays current when the completed projects hide.
        hide->click();
        QCOMPARE(tree->currentItem(), node(tree, QStringLiteral("Beta/Mobile")));
        hide->click();
        // The tree is first shown in full so that the completed Audit can be chosen at all.
        tree->setCurrentItem(node(tree, QStringLiteral("Acme/Audit")));
        hide->click(); // Audit is completed: its client stays chosen
        QCOMPARE(tree->currentItem(), node(tree, QStringLiteral("Acme")));
    }

    // No fill(): the tree has no items.
    void emptyTreeSelectsNothing() {
        TSelectClientProjectForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With nothing to choose, the select action starts disabled.
        QVERIFY(!form.findChild<QAction*>(QStringLiteral("SelectAction"))->isEnabled());
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"));
        // A click, a double click at a fixed point and Enter on the empty tree must neither accept
        // nor close the form.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QVERIFY(form.result() != QDialog::Accepted);
    }
};

// Builds the QApplication and runs the private slots in order.
QTEST_MAIN(TestSelectClientProject)
#include "tst_selectclientproject.moc"
