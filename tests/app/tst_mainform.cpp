/*
 * Drives the main window through a Qt Test class: each test builds a TMainForm on a fresh copy of
 * a template database, works it through its actions, navigation bar, tabs and dialogs, and checks
 * tabs, captions, dialogs entered, messages and files. The modal-dialog seam is replaced so every
 * dialog is recorded by object name and is either run by a per-test script or closed. Message
 * boxes, file choosers and the help viewer are answered from queues or recorders that the tests
 * fill beforehand. init copies the database and installs the handler, start() builds the form, and
 * cleanup turns off exit prompts and backups before closing, then puts back the clock, start
 * database and modal handler. Some tests run the whole program entry to check start-up failures
 * and refusals.
 */
#include "app/ProgramEntry.h"
#include "app/TCaptionPanel.h"
#include "app/TMainActions.h"
#include "app/TMainForm.h"
#include "app/TNavigationBar.h"
#include "app/TSingleInstance.h"
#include "app/TTrayController.h"
#include "app/TWindowPlacement.h"
#include "base/ProgramDatabase.h"
#include "base/SharedHelpers.h"
#include "base/TConfigStore.h"
#include "base/TProgramOptions.h"
#include "charts/ChartView.h"
#include "data/TagStore.h"
#include "data/TdmData.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/DatabaseError.h"
#include "lists/DashboardFigure.h"
#include "lists/DashboardPage.h"
#include "lists/DashboardRanking.h"
#include "lists/TBaseListFrame.h"
#include "platform/Clock.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"
#include "support/SampleTimesheets.h"
#include "support/TestProgramFolder.h"
#include "support/TestSql.h"
#include "timer/ProjectTimerModel.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TimerSession.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Positions of the navigation bar's list buttons, as passed to navigate() and SetListPage(); the
// dashboard has no entry here and is reached as the last of ListPageKinds().
enum ListIndex { Clients = 0, Projects = 1, Timesheets = 2, Week = 3, Categories = 4 };

// What a person does on the dashboard to see the rows behind something.
using DashboardClick = std::function<void(DashboardPage&)>;

// Enter on the item of a chart the arrow keys reached.
void enterOn(ChartView* chart, int item) {
    // Focus comes first so that the key press reaches the chart and its current item, not
    // whichever widget held the focus before.
    chart->setFocus();
    chart->setCurrentItem(item);
    QTest::keyClick(chart, Qt::Key_Return);
}

// A click on the ranking's row of that name.
void clickRow(DashboardRanking* ranking, const QString& name) {
    QTreeWidget* list = ranking->list();
    // Searches column 1 with Qt::MatchExactly, so asking for "Web" never lands on "Web shop" or
    // "Website"; a missing name fails the check and no click is made.
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly, 1);
    QVERIFY(!found.isEmpty());
    // The click goes to the viewport's coordinates at the centre of the item's visual rect, where
    // the tree takes mouse events, rather than selecting the item through the API.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.constFirst()).center());
}

// Marks every page after the first as encrypted, which the engine cannot read
// without the plugin that did it.
void damagePages(const QString& database) {
    QFile file(database);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Two little-endian bytes at offsets 16 and 17 give the page size. With 8192, for example, the
    // loop touches offsets 8193, 16385 and so on, so the first page stays whole. The condition
    // page + 1 < size stops before any page whose second byte would lie past the end of the file.
    const int pageSize = quint8(bytes[16]) | quint8(bytes[17]) << 8; // the header's page size
    for (qsizetype page = pageSize; page + 1 < bytes.size(); page += pageSize)
        bytes[page + 1] = char(bytes[page + 1] | 0x80);
    // The whole buffer is written back from offset 0 over the same length, so the file keeps its
    // size.
    file.seek(0);
    file.write(bytes);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // Gives an empty array when the file cannot be opened, so a missing file compares equal to an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the std::function through QVariant in the data-driven
// dashboard test.
Q_DECLARE_METATYPE(DashboardClick)

class TestMainForm : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;
    // Built once in initTestCase, so each test copies one file instead of building the schema
    // again.
    QTemporaryDir m_template; // a new database file, copied into each test's folder
    // The current test's program folder, made in init and dropped last in cleanup, after the form
    // is gone.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TMainForm> m_form;
    // Object names of the dialogs that reached the modal seam, in the order they were entered;
    // cleared in init.
    QStringList m_dialogs;
    // The handler that was in place before init, put back in cleanup.
    ModalHandler m_previousModal;
    // What the user does in a dialog of that name; the others are closed.
    QMap<QString, std::function<void(QDialog&)>> m_scripts;

    // The tips at start-up are closed with their box unticked.
    int closeDialog(QDialog& dialog) {
        // The name is recorded before any script runs, so a dialog opened from inside a script is
        // listed after its parent, as clientAndProjectCommands expects.
        m_dialogs << dialog.objectName();
        if (const auto script = m_scripts.value(dialog.objectName())) {
            // A scripted dialog is shown so its buttons and fields take clicks. Its result() is
            // whatever the script's buttons left, which is QDialog's initial Rejected if nothing
            // accepted it.
            dialog.show();
            script(dialog);
            return dialog.result();
        }
        // Dialogs without a script are rejected; if the tips box is among their children it is
        // unticked first, so the form can save ShowTips as false.
        if (auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("ShowTipsCheckBox")))
            box->setChecked(false);
        return QDialog::Rejected;
    }

    // Where the once-built database sits inside the template directory.
    QString templateDatabase() const { return m_template.filePath(QStringLiteral("new.fdb")); }

    TMainForm& start() {
        m_form = std::make_unique<TMainForm>();
        // QVERIFY returns with no value, which a function returning a reference cannot do, so the
        // immediately called lambda gives it a void function to leave. After a failed FormCreate,
        // start() still hands back the form.
        [&] { QVERIFY(m_form->FormCreate()); }();
        return *m_form;
    }

    QTabWidget* tabs() const {
        return m_form->findChild<QTabWidget*>(QStringLiteral("JvPageControl1"));
    }
    TCaptionPanel* captionPanel() const {
        return m_form->findChild<TCaptionPanel*>(QStringLiteral("JvCaptionPanel1"));
    }
    void navigate(int index) const {
        // Presses the bar's button as a user would, so a disabled button does nothing and the
        // form's own handler opens or selects the tab.
        m_form->findChild<TNavigationBar*>(QStringLiteral("JvOutlookBar1"))->Button(index)->click();
    }
    void clickTab(const QString& caption) const {
        // Clicks each tab whose text matches through the tab bar's mouse handling, so the form
        // sees a user's tab change; timesheetsReloadComingFromTimer depends on that.
        QTabBar* bar = tabs()->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == caption)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        }
    }
    // The timer grid's rows as client/project.
    QStringList timerProjects() const {
        // Reads the model behind the timer page's ProjectGrid each time, so the result follows the
        // grid as it is now.
        const QAbstractItemModel* grid =
            m_form->TimerPage()
                ->findChild<QAbstractItemView*>(QStringLiteral("ProjectGrid"))
                ->model();
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QString project =
                grid->index(row, ProjectTimerModel::ProjectNameColumn).data().toString();
            // Rows with no project name are skipped; each kept row reads like "Acme/Web".
            if (!project.isEmpty())
                rows << grid->index(row, ProjectTimerModel::ClientNameColumn).data().toString() +
                            QLatin1Char('/') + project;
        }
        return rows;
    }
    QStringList tabCaptions() const {
        QStringList list;
        for (int i = 0; i < tabs()->count(); ++i)
            list << tabs()->tabText(i);
        return list;
    }

    // Acme's Audit in the grid, timed under Design.
    static void startAuditRun(TTimerPage& page) {
        // The rows go straight into the tables, so Reload is needed before the grid shows Audit.
        // The combo's first entry is then picked before Start begins the run.
        TestSql::exec("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')");
        TestSql::exec("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS) "
                      "VALUES ('{P}', '{C}', 'Audit', 'IN PROGRESS')");
        TestSql::exec("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{CA}', 'Design')");
        page.ReloadAction->trigger();
        page.findChild<QComboBox*>(QStringLiteral("JvDBLookupCombo1"))->setCurrentIndex(0);
        page.StartTimeAction->trigger();
    }

private slots:
    void initTestCase() {
        // The single-instance lock of these tests stays out of the user's own.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        // A folder made here only to yield a new database, which is copied as the template; the
        // folder itself goes when this scope ends.
        const TestProgramFolder made;
        QVERIFY(QFile::copy(made.databasePath(), templateDatabase()));
    }

    void init() {
        m_folder = std::make_unique<TestProgramFolder>(false);
        // Each test starts from an identical copy of the template database, whatever the previous
        // test wrote.
        QVERIFY(QFile::copy(templateDatabase(), m_folder->databasePath()));
        m_dialogs.clear();
        m_scripts.clear();
        // From here on every dialog opened through the modal seam comes to closeDialog instead of
        // running its own loop.
        m_previousModal = SetModalHandler([this](QDialog& d) { return closeDialog(d); });
    }

    void cleanup() {
        // options is non-null only while the form's data is alive, so a test that already closed
        // the form has nothing left to stop. Stopping the timer and clearing ConfirmExit and
        // BackupOnExit lets close() go through without the still-active box, the quit question or
        // a backup.
        if (m_form && options) {
            m_form->TimerPage()->Timer->stop();
            options->ConfirmExit = false;
            options->BackupOnExit = false;
            m_form->close();
        }
        // The form goes before the folder, and the start database, the fixed clock and the modal
        // handler go back to their defaults for the next test.
        m_form.reset();
        SetStartDatabase(QString());
        Clock::useSystemTime();
        SetModalHandler(m_previousModal);
        m_folder.reset();
    }

    void dashboardOpensTheRowsBehindIt_data() {
        QTest::addColumn<DashboardClick>("click");
        QTest::addColumn<QStringList>("projects");
        // Expects the whole week, seven rows, among them the extra Web row of 4 March that the
        // test adds.
        QTest::newRow("the hours: the week's rows")
            << DashboardClick([](DashboardPage& p) { p.HoursFigure->click(); })
            << QStringList{"Web shop", "Webinar", "Website", "Website", "Audit", "Web", "Books"};
        // Item 1 of the hours chart, entered with the keys, expects three rows.
        QTest::newRow("a day's bar, with the keys: its rows")
            << DashboardClick([](DashboardPage& p) { enterOn(p.HoursChart, 1); })
            << QStringList{"Webinar", "Website", "Website"};
        // "Web" also begins "Web shop", "Webinar" and "Website"; only the exact project's row is
        // wanted.
        QTest::newRow("a project's row: its rows, not those of a name it begins")
            << DashboardClick([](DashboardPage& p) { clickRow(p.Projects, QStringLiteral("Web")); })
            << QStringList{"Web"};
        // Segment 1 of the clients' ring, entered with the keys, expects two rows.
        QTest::newRow("a client's segment of the ring, with the keys")
            << DashboardClick([](DashboardPage& p) { enterOn(p.Clients->ring(), 1); })
            << QStringList{"Webinar", "Books"};
        // T1 and T5 carry "design" and T6 carries "design2", so only two rows may show: a tag that
        // merely begins another tag must not match.
        QTest::newRow("a tag's row: the rows holding it")
            << DashboardClick([](DashboardPage& p) { clickRow(p.Tags, QStringLiteral("design")); })
            << QStringList{"Webinar", "Website"};
    }

    // Each figure, bar and row of the dashboard opens the Timesheets list
    // searched for its rows.
    void dashboardOpensTheRowsBehindIt() {
        QFETCH(DashboardClick, click);
        QFETCH(QStringList, projects);
        // The fixed clock puts "this week" around 5 March 2026, the dates that the sample rows and
        // T8 are written for.
        Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        TMainForm& form = start();
        form.show();
        // The sample rows are added after the form starts and before the dashboard opens, so the
        // page reads them when it is made.
        SampleTimesheets::add();
        SampleTimesheets::addProject(QStringLiteral("{WEB}"), QStringLiteral("{ACME}"),
                                     QStringLiteral("Web"));
        SampleTimesheets::addTimesheet(QStringLiteral("{T8}"), QStringLiteral("{WEB}"),
                                       QStringLiteral("{ACME}"), QStringLiteral("{CODING}"),
                                       QDateTime(QDate(2026, 3, 4), QTime(0, 0)), 15, 60, true);
        for (const char* row : {"{T1}", "{T5}"})
            TagStore::Set(TaggedRows::Timesheets, QLatin1String(row), {QStringLiteral("design")});
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("{T6}"), {QStringLiteral("design2")});
        // The dashboard is the navigation bar's last button.
        navigate(int(ListPageKinds().size()) - 1);
        auto* page = tabs()->currentWidget()->findChild<DashboardPage*>();
        QVERIFY(page);
        click(*page);
        // Whatever was clicked, the Timesheets list must come to the front.
        QCOMPARE(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Timesheets"));
        const QAbstractItemModel* rows =
            tabs()
                ->currentWidget()
                ->findChild<QTableView*>(QStringLiteral("DBAdvStringGrid1"))
                ->model();
        // Column 0 of each row, which the expected lists give as project names.
        const auto shown = [rows] {
            QStringList names;
            for (int row = 0; row < rows->rowCount(); ++row)
                names << rows->index(row, 0).data().toString();
            return names;
        };
        // QTRY_COMPARE runs the event loop and retries until the names match or its timeout
        // passes, giving the search time to fill the grid.
        QTRY_COMPARE(shown(), projects);
    }

    // The overdue invoices open the Invoices list at its status Overdue.
    void dashboardOpensTheOverdueInvoices() {
        start();
        navigate(int(ListPageKinds().size()) - 1);
        tabs()->currentWidget()->findChild<DashboardPage*>()->OverdueFigure->click();
        QCOMPARE(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Invoices"));
        // The Invoices page's Status combo must already show Overdue, not just the tab.
        QCOMPARE(
            tabs()->currentWidget()->findChild<QComboBox*>(QStringLiteral("Status"))->currentText(),
            QStringLiteral("Overdue"));
    }

    // Chosen in the options, the dashboard opens at start before the task
    // timer, and closes like any page while the timer's tab stays.
    void dashboardFirstWhenChosen() {
        {
            // A scoped options object saves the file before start() reads it; tips and update
            // checks are off, so no dialog comes in between.
            TProgramOptions chosen;
            chosen.ShowTips = false;
            chosen.CheckUpdates = false;
            chosen.DashboardFirst = true;
            chosen.Save();
        }
        start();
        // The dashboard comes first and current, and its tab can be closed.
        QCOMPARE(tabCaptions(), (QStringList{"Dashboard", "Task Timer"}));
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(captionPanel()->CloseButtonVisible());
        clickTab(QStringLiteral("Task Timer"));
        // Task Timer shows no close button, and even CloseClicked emitted directly on it leaves
        // both tabs.
        QVERIFY(!captionPanel()->CloseButtonVisible());
        emit captionPanel()->CloseClicked();
        QCOMPARE(tabs()->count(), 2);
        clickTab(QStringLiteral("Dashboard"));
        emit captionPanel()->CloseClicked();
        // Closing the dashboard leaves the timer's tab alone.
        QCOMPARE(tabCaptions(), QStringList{QStringLiteral("Task Timer")});
    }

    void startUp() {
        // The very first start: the tips, and the main window before any update check.
        QVERIFY(!QFileInfo::exists(TProgramOptions::FileName()));
        start();
        // Only the tips dialog is entered on the first start, and closeDialog unticks its box.
        QCOMPARE(m_dialogs, (QStringList{"mxTipDialog1"}));
        QVERIFY(!TProgramOptions().ShowTips); // the unticked box was saved
        // The next start in the same folder checks for updates.
        m_form->TimerPage()->Timer->stop();
        m_form->close();
        m_form.reset();
        m_dialogs.clear();
        TMainForm& form = start();
        // With ShowTips now false, the second start enters only the update window.
        QCOMPARE(m_dialogs, (QStringList{"WebUpdateForm"}));
        QVERIFY(!options->ShowTips);
        QVERIFY(dmData);
        QCOMPARE(form.windowTitle(), QStringLiteral("Quorvane Time Tracker Pro 7"));
        QCOMPARE(form.minimumSize(), QSize(800, 640));
        QCOMPARE(tabCaptions(), QStringList{QStringLiteral("Task Timer")});
        QCOMPARE(captionPanel()->Caption(), QStringLiteral("Task Timer"));
        QVERIFY(!captionPanel()->CloseButtonVisible());
        // The timer page sits inside a widget named ProjectTimerPage.
        QCOMPARE(form.TimerPage()->parentWidget()->objectName(),
                 QStringLiteral("ProjectTimerPage"));
    }

    void oneTabPerList() {
        TMainForm& form = start();
        // The factory hands back a plain QWidget, so tab handling is checked without building a
        // real list.
        form.SetListPage(Clients, [](QWidget* parent) { return new QWidget(parent); });
        navigate(Clients);
        // A second press on the same button selects the existing tab instead of adding one.
        navigate(Clients);
        QCOMPARE(tabCaptions(), (QStringList{"Task Timer", "Clients"}));
        navigate(Categories);
        // Going back to Clients after Categories selects index 1 and shows its caption with a
        // close button.
        navigate(Clients);
        QCOMPARE(tabCaptions(), (QStringList{"Task Timer", "Clients", "Categories"}));
        QCOMPARE(tabs()->currentIndex(), 1);
        QCOMPARE(captionPanel()->Caption(), QStringLiteral("Clients"));
        QVERIFY(captionPanel()->CloseButtonVisible());
    }

    // A list opened from the navigation bar takes the keys in its grid: Enter
    // edits, Insert adds, with no walk through the toolbars first.
    void listOpenedTakesTheKeysInItsGrid() {
        TMainForm& form = start();
        form.show();
        // The focus widget is only meaningful once the window is active, so the test waits for
        // that before navigating.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        navigate(Categories);
        // Right after navigating, the focus must be on a QTableView inside the new tab.
        auto* grid = qobject_cast<QTableView*>(QApplication::focusWidget());
        QVERIFY(grid);
        QCOMPARE(tabs()->currentWidget()->isAncestorOf(grid), true);
    }

    // Lists not built yet cannot be opened; a page whose first load fails leaves
    // no tab.
    void listPagesThatCannotOpen() {
        TMainForm& form = start();
        auto* bar = m_form->findChild<TNavigationBar*>(QStringLiteral("JvOutlookBar1"));
        const QList<TListPageKind> kinds = ListPageKinds();
        for (int i = 0; i < kinds.size(); ++i) {
            // A button is enabled exactly when its kind has a create function. The disabled ones
            // are pressed anyway; since click() does nothing on a disabled button, no tab may
            // appear.
            QCOMPARE(bar->Button(i)->isEnabled(), bool(kinds[i].create));
            if (!kinds[i].create)
                navigate(i);
        }
        QCOMPARE(tabCaptions(), QStringList{QStringLiteral("Task Timer")});

        // The factory throws on its first load; the exception reaches the caller, and the tabs and
        // caption are as they were before.
        QVERIFY_THROWS_EXCEPTION(
            EDatabaseError, form.OpenListPage(QStringLiteral("Expenses"), [](QWidget*) -> QWidget* {
                throw EDatabaseError(QStringLiteral("gone"));
            }));
        QCOMPARE(tabCaptions(), QStringList{QStringLiteral("Task Timer")});
        QCOMPARE(captionPanel()->Caption(), QStringLiteral("Task Timer"));
    }

    void closedTabIsMadeAfresh() {
        TMainForm& form = start();
        // made counts factory calls; a count of two after reopening shows the closed page was not
        // kept aside.
        int made = 0;
        form.SetListPage(Timesheets, [&made](QWidget* parent) {
            ++made;
            return new QWidget(parent);
        });
        navigate(Timesheets);
        // QPointer turns null when its widget is deleted, so the check after the close button
        // shows the page is destroyed by the time click() returns.
        QPointer<QWidget> first = tabs()->currentWidget()->findChild<QWidget*>();
        QVERIFY(first);
        captionPanel()->findChild<QAbstractButton*>(QStringLiteral("CloseButton"))->click();
        QVERIFY(!first);
        QCOMPARE(tabCaptions(), QStringList{QStringLiteral("Task Timer")});
        QCOMPARE(captionPanel()->Caption(), QStringLiteral("Task Timer"));
        QVERIFY(!captionPanel()->CloseButtonVisible());

        // The first tab stays, whatever asks to close it.
        emit captionPanel()->CloseClicked();
        QCOMPARE(tabs()->count(), 1);

        navigate(Timesheets);
        // Reopening after the close calls the factory again.
        QCOMPARE(made, 2);
        QVERIFY(tabs()->currentWidget()->findChild<QWidget*>());
    }

    // Timesheets written by the timer show when the user turns from its tab to
    // the list.
    void timesheetsReloadComingFromTimer() {
        TMainForm& form = start();
        form.show();
        // reloaded collects the page each time the reload callback runs.
        QList<QWidget*> reloaded;
        QWidget* page = nullptr;
        // The third argument is the reload callback, kept apart from the factory that makes the
        // page.
        form.SetListPage(
            Timesheets, [&page](QWidget* parent) { return page = new QWidget(parent); },
            [&reloaded](QWidget* p) { reloaded << p; });

        navigate(Timesheets); // new: it loads itself
        navigate(Clients);
        // Neither the first open nor leaving for Clients reloads the list.
        QVERIFY(reloaded.isEmpty());
        clickTab(QStringLiteral("Task Timer"));
        clickTab(QStringLiteral("Timesheets"));
        // Turning from Task Timer to Timesheets reloads once, with the very widget the factory
        // made.
        QCOMPARE(reloaded, QList<QWidget*>{page});
        clickTab(QStringLiteral("Clients"));
        clickTab(QStringLiteral("Timesheets"));
        // Coming from Clients instead adds no reload.
        QCOMPARE(reloaded.size(), 1);
    }

    // The timesheets list itself: opened from the navigation bar, searched,
    // and showing at once, with its total, a run stopped on the timer's tab.
    void timesheetsListAfterAStop() {
        TMainForm& form = start();
        form.show();
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, "
                                     "PR_STATUS) VALUES ('{P}', '{C}', 'Web', 40, 'IN PROGRESS')"));
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES "
                                     "('{CA}', 'Design', 'Y')"));
        // The category goes in by SQL, so the data module's categories are refreshed for the
        // timer's combo to offer it.
        dmData->RefreshCategories();
        // Reload puts the new project into the timer's grid.
        form.TimerPage()->ReloadAction->trigger();

        navigate(Timesheets);
        QWidget* list = tabs()->currentWidget();
        // Both lambdas read the grid and the status label anew on each call, so they see the list
        // as it is after the stop.
        const auto rows = [list] {
            return list->findChild<QTableView*>(QStringLiteral("DBAdvStringGrid1"))
                ->model()
                ->rowCount();
        };
        const auto total = [list] {
            return list->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text();
        };
        QCOMPARE(rows(), 0);
        QCOMPARE(total(), QStringLiteral("Total Duration: 00:00:00"));

        clickTab(QStringLiteral("Task Timer"));
        form.TimerPage()
            ->findChild<QComboBox*>(QStringLiteral("JvDBLookupCombo1"))
            ->setCurrentIndex(0);
        auto* projects = form.TimerPage()->findChild<QTableView*>(QStringLiteral("ProjectGrid"));
        // Row 0, column 1 of the project grid is made current, so Start knows which project to
        // time.
        projects->setCurrentIndex(projects->model()->index(0, 1));
        // The fixed clock runs from 9:00 to 10:30 on 9 December 2026, which should give one row of
        // 01:30:00.
        Clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(9, 0)));
        form.TimerPage()->StartTimeAction->trigger();
        Clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(10, 30)));
        form.TimerPage()->StopTimerAction->trigger();
        clickTab(QStringLiteral("Timesheets"));
        QCOMPARE(rows(), 1);
        QCOMPARE(total(), QStringLiteral("Total Duration: 01:30:00"));

        // A client name that matches nothing leaves no row and no time.
        list->findChild<QAction*>(QStringLiteral("actSearch"))->trigger();
        // keyClicks types into the field one key at a time, as a user would.
        QTest::keyClicks(list->findChild<QLineEdit*>(QStringLiteral("ClientName")),
                         QStringLiteral("Zeta"));
        list->findChild<QAction*>(QStringLiteral("FindAction"))->trigger();
        QCOMPARE(rows(), 0);
        QCOMPARE(total(), QStringLiteral("Total Duration: 00:00:00"));
    }

    void closing_data() {
        QTest::addColumn<bool>("timerRunning");
        QTest::addColumn<bool>("confirmExit");
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("boxes");
        const QString stillActive =
            QStringLiteral("The project timer is still active. Please stop\r\nthe timer before "
                           "quitting the program.");
        const QString quit = QStringLiteral("Do you wish to quit the program?");
        const QString closingData = QStringLiteral("Quorvane is closing its data files.");
        // A running timer stops the exit at the still-active box, answered OK; the quit question
        // never comes and nothing closes.
        QTest::newRow("timer running")
            << true << true << NoButton << false << QStringList{stillActive};
        // No to the quit question keeps everything open; Yes lets the closing notice follow.
        QTest::newRow("quit answered No")
            << false << true << NoAnswerButton << false << QStringList{quit};
        QTest::newRow("quit answered Yes")
            << false << true << YesButton << true << QStringList{quit, closingData};
        // With ConfirmExit off, only the closing notice appears.
        QTest::newRow("no question")
            << false << false << NoButton << true << QStringList{closingData};
    }
    void closing() {
        QFETCH(bool, timerRunning);
        QFETCH(bool, confirmExit);
        QFETCH(MessageButton, answer);
        QFETCH(bool, closes);
        QFETCH(QStringList, boxes);
        TMainForm& form = start();
        QSignalSpy closed(&form, &TMainForm::Closed);
        options->ConfirmExit = confirmExit;
        // A started QTimer makes the page count as running; its interval is 60000 ms.
        if (timerRunning)
            form.TimerPage()->Timer->start(60000);
        // Answers are handed out in the order the boxes are shown.
        MessageQueue messages;
        if (timerRunning)
            messages.answer(OkButton);
        else if (confirmExit)
            messages.answer(answer);
        form.Actions().ExitAction->trigger();
        QCOMPARE(messages.texts(), boxes);
        // A close emits Closed once and clears the global options and dmData; a refused exit
        // leaves both in place.
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(options == nullptr, closes);
        QCOMPARE(dmData == nullptr, closes);
    }

    // A backup first, then the timer page, the options, the data files and the
    // data module.
    void releaseOrder() {
        TMainForm& form = start();
        options->BackupOnExit = true;
        QStringList log;
        connect(form.TimerPage(), &QObject::destroyed, this,
                [&log] { log << (options ? "timer page" : "timer page too late"); });
        connect(dmData, &QObject::destroyed, this, [&log] { log << "data module"; });
        // Every message is logged and answered NoButton, prefixed when options is still alive, so
        // the log shows what came before the options were released.
        const MessageHandler previous = SetMessageHandler(
            [&log](MessageKind, const QString&, const QString& text, MessageButtons) {
                log << (options ? "with options: " : "") + text;
                return NoButton;
            });
        form.close();
        SetMessageHandler(previous);
        const QStringList made =
            QDir(m_folder->path() + QStringLiteral("backup")).entryList(QDir::Files);
        QCOMPARE(made.size(), 1);
        QCOMPARE(log.size(), 4);
        // Four entries are expected: the backup report, shown while options still lived, then the
        // timer page, the closing notice and the data module, in that order.
        QVERIFY(log[0].startsWith(QLatin1String("with options: Database successfully backed up")));
        QVERIFY(log[0].endsWith(made.first() + '.')); // names the file it wrote
        QCOMPARE(log.mid(1),
                 (QStringList{"timer page", "Quorvane is closing its data files.", "data module"}));
    }

    // A backup that fails at exit is reported, and the user decides whether to
    // quit.
    void failedBackupOnExit_data() {
        QTest::addColumn<MessageButton>("answer");
        QTest::newRow("stays") << NoAnswerButton;
        QTest::newRow("quits") << YesButton;
    }
    void failedBackupOnExit() {
        QFETCH(MessageButton, answer);
        TMainForm& form = start();
        options->BackupOnExit = true;
        // New directories and files cannot be made under /proc, so the backup fails.
        options->BackupLocation = QStringLiteral("/proc/quorvane-backup/");
        QSignalSpy closed(&form, &TMainForm::Closed);
        MessageQueue messages;
        // The first OK closes the error box; the second answer goes to the question of whether to
        // quit anyway.
        messages.answer(OkButton);
        messages.answer(answer);
        form.Actions().ExitAction->trigger();
        QCOMPARE(messages.shown().at(0).kind, MessageKind::Error);
        QCOMPARE(messages.texts().at(1),
                 QStringLiteral("The database was not backed up. Do you still wish to quit the "
                                "program?"));
        QCOMPARE(closed.count(), answer == YesButton ? 1 : 0);
        // Staying must leave the database connection open.
        if (answer != YesButton)
            QVERIFY(dmData->Connection().isOpen());
    }

    // Exit from the tray menu while a dialog edits a record: the dialog goes
    // first, with no backup and no question.
    void noExitUnderAModalDialog() {
        TMainForm& form = start();
        options->BackupOnExit = true;
        options->ConfirmExit = true;
        QSignalSpy closed(&form, &TMainForm::Closed);
        // A real modal dialog on the form, shown so that QApplication::activeModalWidget() returns
        // it.
        QDialog dialog(&form);
        dialog.setModal(true);
        dialog.show();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        // No answers are queued for this run.
        const MessageQueue messages;
        form.Actions().ExitAction->trigger();
        QCOMPARE(closed.count(), 0);
        QVERIFY(dmData->Connection().isOpen());
        // The connection stays open and no backup is made at BackupLocation.
        QVERIFY(!QFileInfo::exists(options->BackupLocation));
    }

    // After OK the program's options are read again from the file; after
    // Restore and Cancel the file holds the defaults but the program keeps its
    // own.
    void optionsCommand() {
        TMainForm& form = start();
        // Replaces closeDialog for this test: the options dialog gets ConfirmExit ticked and
        // BitBtn2 pressed, the button this test treats as OK.
        SetModalHandler([](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("ConfirmExit"))->setChecked(true);
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
            return dialog.result();
        });
        {
            // One OK for a message shown along the way; the queue goes at the end of the block.
            MessageQueue messages;
            messages.answer(OkButton);
            form.Actions().OptionsAction->trigger();
        }
        // Read again from the saved file, the running options now have ConfirmExit.
        QVERIFY(options->ConfirmExit);

        SetModalHandler([](QDialog& dialog) {
            // BitBtn1 and then BitBtn3, the Restore and Cancel of the test's own comment.
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
            return dialog.result();
        });
        form.Actions().OptionsAction->trigger();
        QVERIFY(options->ConfirmExit);
        // The running program keeps ConfirmExit true, while a TProgramOptions read fresh from the
        // file shows the default false.
        QVERIFY(!TProgramOptions().ConfirmExit);
        options->ConfirmExit = false;
    }

    // After a restore the timer's grid and every open list show the restored
    // data.
    void restoreReloadsThePages() {
        TMainForm& form = start();
        form.show();
        int made = 0;
        // made counts the builds of the Clients page.
        form.SetListPage(Clients, [&made](QWidget* parent) {
            ++made;
            return new QWidget(parent);
        });
        // Each name serves as key and name for both the client and its project.
        const auto addProject = [](const QString& name) {
            QSqlQuery q(dmData->Connection());
            q.exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('%1', '%1')")
                       .arg(name));
            q.exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS) "
                                  "VALUES ('%1', '%1', '%1', 'IN PROGRESS')")
                       .arg(name));
        };
        // Reloads before counting, so the count follows the database rather than the grid's last
        // load.
        const auto gridRows = [&form] {
            form.TimerPage()->ReloadAction->trigger();
            return form.TimerPage()
                ->findChild<QTableView*>(QStringLiteral("ProjectGrid"))
                ->model()
                ->rowCount();
        };
        addProject(QStringLiteral("Kept"));
        {
            MessageQueue messages;
            messages.answer(OkButton);
            // The backup holds only Kept; OK closes its report.
            form.Actions().BackupAction->trigger();
        }
        addProject(QStringLiteral("Gone"));
        // Kept and Gone are both in the grid, and the Clients page has been made once.
        QCOMPARE(gridRows(), 2);
        navigate(Clients);
        QCOMPARE(made, 1);

        // The backup is the only file in BackupLocation and is handed to the restore's file
        // chooser.
        const QString backup =
            QDir(options->BackupLocation).entryInfoList(QDir::Files).first().absoluteFilePath();
        {
            FileChooserQueue files;
            files.answer(backup);
            MessageQueue messages;
            // Yes confirms the restore and OK closes its report, whose text is checked to begin
            // with the success line.
            messages.answer(YesButton);
            messages.answer(OkButton);
            form.Actions().RestoreAction->trigger();
            QVERIFY(messages.texts().last().startsWith(
                QLatin1String("Database successfully restored.\r\n\r\n")));
        }
        // No Reload here, so one row shows the restore itself reloaded the timer's grid; made
        // reaching two shows the open Clients page was rebuilt.
        QCOMPARE(form.TimerPage()
                     ->findChild<QTableView*>(QStringLiteral("ProjectGrid"))
                     ->model()
                     ->rowCount(),
                 1);
        QCOMPARE(made, 2);
    }

    // Start-up errors are shown in words and end the program, leaving nothing
    // made behind; a database error gives the engine's text as the detail.
    void startFailure_data() {
        QTest::addColumn<QByteArray>("optionsFile");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("errorHas"); // in this order
        // The ALTER row is told apart by its prefix and the "pages" and "held" rows by name. With
        // an empty damage, the row's optionsFile bytes become the options file. Each errorHas
        // piece must appear in the first message. Here a non-number in ComboSize must be named.
        QTest::newRow("option unreadable")
            << QByteArray("<data "
                          "PropFormat=\"node\"><TProgramOptions><ComboSize>many</"
                          "ComboSize>"
                          "</TProgramOptions></data>")
            << QString() << QStringList{QStringLiteral("ComboSize")};
        // The timer page cannot be built; the run waiting in the recovery file
        // stays.
        QTest::newRow("timer page")
            << QByteArray() << QStringLiteral("ALTER TABLE CATEGORIES DROP CA_NAME")
            << QStringList{QStringLiteral("could not be opened or read"),
                           QStringLiteral("Detail: "), QStringLiteral("CA_NAME")};
        // Pages the engine cannot make sense of, as a disk error leaves them.
        QTest::newRow("damaged pages")
            << QByteArray() << QStringLiteral("pages")
            << QStringList{QStringLiteral("quorvanedb.fdb is damaged"), QStringLiteral("Detail: "),
                           QStringLiteral("page appears encrypted")};
        // As another program holds it (here a tool; as often the program's own
        // command): said as that, not as a backup that may not be running at all.
        QTest::newRow("database held")
            << QByteArray() << QStringLiteral("held")
            << QStringList{QStringLiteral("is open in another program: Quorvane Time Tracker "
                                          "in its window or tray, another of its commands, or "
                                          "a backup or restore"),
                           QStringLiteral("Detail: "),
                           QStringLiteral("already opened with engine instance")};
    }
    void startFailure() {
        QFETCH(QByteArray, optionsFile);
        QFETCH(QString, damage);
        QFETCH(QStringList, errorHas);
        // A held database and a broken table each need their own set-up before the program runs.
        const bool held = damage == QLatin1String("held");
        const bool statement = damage.startsWith(QLatin1String("ALTER"));
        QByteArray recoveryFile;
        QProcess holder;
        if (held) {
            // The engine's isql-fb tool opens the same file with the embedded login, so another
            // process has the database attached when the program starts.
            holder.start(QStringLiteral("isql-fb"),
                         DatabaseConnection::embedded(m_folder->databasePath()).toolLogin()
                             << m_folder->databasePath());
            // Each read waits up to 20 s, and the loop ends only once "attached" has come back, so
            // the tool holds the file before RunQuorvane.
            holder.write("SELECT 'attached' FROM RDB$DATABASE;\n");
            QByteArray said;
            while (!said.contains("attached")) {
                QVERIFY(holder.waitForReadyRead(20000));
                said += holder.readAll();
            }
        } else if (damage == QLatin1String("pages")) {
            damagePages(m_folder->databasePath());
        } else if (statement) {
            {
                // An options file without tips is saved, and the global options points at it while
                // a TdmData opens the database and runs the statement. Both go at the block's end,
                // and options is cleared right after.
                TProgramOptions quiet;
                quiet.ShowTips = false;
                quiet.Save();
                options = &quiet;
                TdmData data;
                QSqlQuery query(data.Connection());
                QVERIFY2(query.exec(damage), qPrintable(damage));
            }
            options = nullptr;
            // The options file as saved here is kept, to check that the failed start does not
            // rewrite it.
            optionsFile = contentsOf(TProgramOptions::FileName());
            // A run started for project {P} is written to the recovery file and its bytes are
            // kept; the failed start must leave that file as it was.
            TimerSession session(false, 0.0);
            TimerRun run;
            run.projectKey = QStringLiteral("{P}");
            session.start(run, QDateTime::currentDateTime());
            QVERIFY(RunRecoveryFile().put({QStringLiteral("{K}"), session.run()}));
            recoveryFile = contentsOf(RunRecoveryFile::DefaultPath());
        } else {
            // The row's bytes replace the options file before the start.
            QFile file(TProgramOptions::FileName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(optionsFile);
        }
        MessageQueue messages;
        messages.answer(OkButton);
        // Each row's start must end with 1; the holder is killed afterwards, and in rows that
        // never started it there is nothing to end.
        QCOMPARE(RunQuorvane(), 1);
        holder.kill();
        holder.waitForFinished();
        // An open database is closed again, with its notice.
        QCOMPARE(messages.shown().size(), statement ? 2 : 1);
        // The first message is an error under the program's caption.
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(messages.shown().first().caption, QStringLiteral("Quorvane Time Tracker Pro"));
        const QString text = messages.texts().first();
        qsizetype at = 0;
        // Each piece is searched for from where the previous one was found, so the pieces must
        // occur in the listed order.
        for (const QString& part : errorHas) {
            at = text.indexOf(part, at);
            QVERIFY2(at >= 0, qPrintable(text));
        }
        // The failed start leaves no options and no data module.
        QVERIFY(!options);
        QVERIFY(!dmData);
        if (statement) {
            QCOMPARE(contentsOf(TProgramOptions::FileName()), optionsFile);
            QCOMPARE(contentsOf(RunRecoveryFile::DefaultPath()), recoveryFile);
        }
    }

    // Exit from the tray while a dialog is open would free what the dialog uses.
    void exitWhileADialogIsOpenIsRefused() {
        TMainForm& form = start();
        bool stillThere = false;
        // While TimesheetDetailForm is inside its modal call, Exit is triggered and the survival
        // of options, dmData and the timer page is recorded; other dialogs go to closeDialog.
        SetModalHandler([&](QDialog& dialog) {
            if (dialog.objectName() != QLatin1String("TimesheetDetailForm"))
                return closeDialog(dialog);
            form.Actions().ExitAction->trigger();
            stillThere = options && dmData && form.TimerPage();
            return int(QDialog::Rejected);
        });
        form.Actions().TimesheetAction->trigger();
        QVERIFY(stillThere);
        // With the dialog returned and the prompts off, the second Exit closes and clears options.
        options->ConfirmExit = false;
        options->BackupOnExit = false;
        form.Actions().ExitAction->trigger(); // with the dialog gone it closes
        QVERIFY(!options);
    }

    void secondInstance() {
        // The options file is removed first, so its absence afterwards shows the refused start
        // wrote none.
        QFile::remove(TProgramOptions::FileName());
        {
            // This object holds the lock while RunQuorvane runs; AnotherIsRunning is false for the
            // holder itself.
            const TSingleInstance running;
            QVERIFY(!running.AnotherIsRunning());
            MessageQueue messages;
            messages.answer(OkButton);
            // The refused start ends with 0 after one information box, answered OK, and enters no
            // dialog.
            QCOMPARE(RunQuorvane(), 0);
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().kind, MessageKind::Information);
            QCOMPARE(messages.shown().first().caption, QStringLiteral("Quorvane Time Tracker"));
            QCOMPARE(messages.texts().first(),
                     QStringLiteral("An instance of Quorvane Time Tracker is already running."));
            QVERIFY(!QFile::exists(TProgramOptions::FileName()));
            QVERIFY(m_dialogs.isEmpty());
        }
        QVERIFY(!TSingleInstance().AnotherIsRunning()); // the lock goes with its instance
    }

    // The tray menu follows the timer page's Pause and Interrupt and runs them.
    void trayCommands() {
        TMainForm& form = start();
        TTimerPage* page = form.TimerPage();
        QAction* pause = form.Actions().PauseTimerAction;
        QAction* interrupt = form.Actions().InterruptTimerAction;
        // Emits aboutToShow without opening a menu; the test relies on it to bring Pause and
        // Interrupt up to date.
        auto popup = [&] {
            emit form.findChild<QMenu*>(QStringLiteral("TrayMenu"))->aboutToShow();
        };

        popup();
        // With no run, Pause and Interrupt are both off.
        QVERIFY(!pause->isEnabled());
        QVERIFY(!interrupt->isEnabled());

        startAuditRun(*page);
        // A running run animates the tray.
        QVERIFY(form.Tray().Animated());
        popup();
        QCOMPARE(pause->text(), QStringLiteral("Pause"));
        QVERIFY(interrupt->isEnabled());
        pause->trigger();
        QVERIFY(form.Tray().ShowingPaused());
        popup();
        QCOMPARE(pause->text(), QStringLiteral("Resume"));
        QVERIFY(!interrupt->isEnabled()); // no interruption while paused
        pause->trigger();
        QVERIFY(!form.Tray().ShowingPaused());
        // Paused on the page (F8) and resumed from the tray, or the other way
        // round: the picture follows the run.
        page->PauseAction->trigger();
        QVERIFY(form.Tray().ShowingPaused());
        popup();
        pause->trigger();
        QVERIFY(!form.Tray().ShowingPaused());
        // Paused from the tray and resumed with the page's own action also ends unpaused.
        popup();
        pause->trigger();
        page->PauseAction->trigger();
        QVERIFY(!form.Tray().ShowingPaused());
        popup();
        // Interrupt enters InterruptForm through the seam, where closeDialog closes it; the run
        // goes on.
        interrupt->trigger();
        QCOMPARE(m_dialogs.last(), QStringLiteral("InterruptForm"));
        QVERIFY(form.Tray().Animated()); // the interrupted run goes on

        page->StopTimerAction->trigger();
        // Stopping the run ends the animation.
        QVERIFY(!form.Tray().Animated());
    }

    // The caption counts the running run's worked time before the program's name.
    void runningClockInTheCaption() {
        TMainForm& form = start();
        TTimerPage* page = form.TimerPage();
        // The run starts at 9:00 on 14 December 2026, so the caption begins at 00:00:00.
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        startAuditRun(*page);
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("\u25B6 00:00:00 Audit \u2014 Quorvane Time Tracker Pro 7"));
        // (60 + 23) * 60000 + 45000 is 5,025,000 ms, that is 1 h 23 min 45 s.
        Clock::advance((60 + 23) * 60000 + 45000);
        // Invoking the timer's timeout by name updates the caption without waiting for the real
        // interval.
        QMetaObject::invokeMethod(page->Timer, "timeout");
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("\u25B6 01:23:45 Audit \u2014 Quorvane Time Tracker Pro 7"));
        page->PauseAction->trigger(); // from its minute, 10:24
        // 9:00 plus 1:23:45 is 10:23:45, yet the paused caption reads 01:24:00.
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("\u23F8 Paused 01:24:00 Audit \u2014 Quorvane Time Tracker Pro 7"));
        page->PauseAction->trigger();
        page->StopTimerAction->trigger();
        // Once the run is stopped, the title is the program's name alone.
        QCOMPARE(form.windowTitle(), QStringLiteral("Quorvane Time Tracker Pro 7"));
    }

    // Timesheet, Expenses and To Do open their dialogs on a new record;
    // Manage Lists opens the list editor, Custom Timesheet the report's dialog.
    void dialogCommands() {
        TMainForm& form = start();
        // Each action is paired with the one dialog name it must enter.
        const std::pair<QAction*, const char*> commands[] = {
            {form.Actions().TimesheetAction, "TimesheetDetailForm"},
            {form.Actions().actExpenses, "ExpenseDetailForm"},
            {form.Actions().actTodo, "TodoDetailForm"},
            {form.Actions().actManageLists, "ListEditForm"},
            {form.Actions().CustomTimesheetReportAction, "CustomPrintTimesheetForm"}};
        for (const auto& [action, dialog] : commands) {
            // The list is cleared for each pair, so each trigger must be enabled and enter exactly
            // its own dialog.
            m_dialogs.clear();
            QVERIFY(action->isEnabled());
            action->trigger();
            QCOMPARE(m_dialogs, QStringList{QLatin1String(dialog)});
        }
    }

    // Client and Project add a record in their dialogs; a new project joins the
    // timer's grid at once.
    void clientAndProjectCommands() {
        TMainForm& form = start();
        // The tips entered at start are dropped; ClientAction then enters ClientDetailForm, which
        // closeDialog rejects.
        m_dialogs.clear();
        form.Actions().ClientAction->trigger();
        QVERIFY(form.Actions().ProjectAction->isEnabled());
        // The client goes in by SQL, so the picker has Acme at its top level.
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        m_scripts[QStringLiteral("SelectClientProjectForm")] = [](QDialog& picker) {
            auto* tree = picker.findChild<QTreeWidget*>(QStringLiteral("ProjectTree"));
            tree->setCurrentItem(tree->topLevelItem(0));
            picker.findChild<QAction*>(QStringLiteral("SelectAction"))->trigger();
        };
        // The project dialog's script presses ClientNameButton, which opens the picker from inside
        // the script, then names the project and presses BitBtn1.
        m_scripts[QStringLiteral("ProjectDetailForm")] = [](QDialog& dialog) {
            dialog.findChild<QAbstractButton*>(QStringLiteral("ClientNameButton"))->click();
            dialog.findChild<QLineEdit*>(QStringLiteral("PR_Name"))->setText(QStringLiteral("Web"));
            dialog.findChild<QDateEdit*>(QStringLiteral("StartDate"))->setDate(QDate(2026, 12, 1));
            dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        };
        form.Actions().ProjectAction->trigger();
        // The picker is listed after ProjectDetailForm because it was opened from within it.
        QCOMPARE(m_dialogs,
                 (QStringList{"ClientDetailForm", "ProjectDetailForm", "SelectClientProjectForm"}));
        // The new project shows in the timer's grid with no Reload.
        QCOMPARE(timerProjects(), QStringList{QStringLiteral("Acme/Web")});
    }

    // Projects added, changed or deleted in the Projects list, and clients
    // renamed in the Clients list, reach the timer's grid without Reload.
    void listChangesReachTheTimer() {
        TMainForm& form = start();
        TestSql::exec(QStringLiteral(
            "INSERT INTO CLIENT (CL_PK, CL_NAME, CL_CONTACT) VALUES ('{C}', 'Acme', 'Ann')"));
        navigate(Projects);
        // The Projects page's frame is reached by object name and cast to TBaseListFrame for its
        // actions.
        auto* projects = qobject_cast<TBaseListFrame*>(
            form.findChild<QWidget*>(QStringLiteral("ListProjectsFrame")));
        QVERIFY(projects);
        // The picker selects whatever is current; Acme is the only client.
        m_scripts[QStringLiteral("SelectClientProjectForm")] = [](QDialog& picker) {
            picker.findChild<QAction*>(QStringLiteral("SelectAction"))->trigger();
        };
        m_scripts[QStringLiteral("ProjectDetailForm")] = [](QDialog& dialog) {
            dialog.findChild<QAbstractButton*>(QStringLiteral("ClientNameButton"))->click();
            dialog.findChild<QLineEdit*>(QStringLiteral("PR_Name"))->setText(QStringLiteral("Web"));
            dialog.findChild<QDateEdit*>(QStringLiteral("StartDate"))->setDate(QDate(2026, 12, 1));
            dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        };
        projects->NewAction->trigger();
        QCOMPARE(timerProjects(), QStringList{QStringLiteral("Acme/Web")});

        // Editing renames the project to Website in the same dialog.
        m_scripts[QStringLiteral("ProjectDetailForm")] = [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("PR_Name"));
            name->setText(QStringLiteral("Website"));
            dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        };
        projects->EditAction->trigger();
        QCOMPARE(timerProjects(), QStringList{QStringLiteral("Acme/Website")});

        navigate(Clients);
        auto* clients = qobject_cast<TBaseListFrame*>(
            form.findChild<QWidget*>(QStringLiteral("ListClientsFrame")));
        QVERIFY(clients);
        // The client is renamed in DBAdvEdit1 and saved with BitBtn1.
        m_scripts[QStringLiteral("ClientDetailForm")] = [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("DBAdvEdit1"));
            name->setText(QStringLiteral("Acme Ltd"));
            dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        };
        clients->EditAction->trigger();
        QCOMPARE(timerProjects(), QStringList{QStringLiteral("Acme Ltd/Website")});

        navigate(Projects);
        // Yes confirms the delete and OK closes the message that follows; the grid must then be
        // empty.
        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        projects->DeleteAction->trigger();
        QCOMPARE(timerProjects(), QStringList());
    }

    // Without the option the update window waits for the toolbar's link.
    void updateLink() {
        {
            // Updates off but tips on, so the start enters only the tips dialog.
            TProgramOptions saved;
            saved.CheckUpdates = false;
            saved.Save();
        }
        TMainForm& form = start();
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("mxTipDialog1")});
        auto* link = form.findChild<QToolButton*>(QStringLiteral("HTMLabel1"));
        QVERIFY(link->isEnabled());
        // The toolbar's link is what opens the update window.
        link->click();
        QCOMPARE(m_dialogs.last(), QStringLiteral("WebUpdateForm"));
    }

    // Help opens the manual at the page of the tab in front; the menu offers its
    // contents, the first hour and the keys.
    void helpOpensThePageInFront() {
        TMainForm& form = start();
        QStringList pages;
        // The help seam records page names instead of opening anything, and the previous viewer is
        // put back before the comparison.
        const HelpViewer previous =
            SetHelpViewer([&pages](const QString& page, QWidget*) { pages << page; });
        // Help is asked for on Task Timer, then on Timesheets, then through the three menu
        // entries.
        form.Actions().HelpAction->trigger();
        navigate(Timesheets);
        form.Actions().HelpAction->trigger();
        form.Actions().HelpContentsAction->trigger();
        form.Actions().GettingStartedAction->trigger();
        form.Actions().KeyboardHelpAction->trigger();
        SetHelpViewer(previous);
        QCOMPARE(pages,
                 (QStringList{"task-timer", "timesheets", "index", "getting-started", "keyboard"}));
    }

    // A program folder without a database: the person is asked before anything
    // is made, and has a new one made there, chooses theirs, or ends Quorvane.
    void noDatabaseAtStart_data() {
        QTest::addColumn<QStringList>("buttons"); // pressed in the question, in turn
        QTest::addColumn<QStringList>("chosen");  // files chosen, in turn
        QTest::addColumn<QString>("opens");       // made, elsewhere, or none: ends
        QTest::addColumn<QStringList>("told");    // a piece of each message, in turn
        const QStringList none;
        // New: one press, no file chosen, and a database made in the program folder.
        QTest::newRow("a new database")
            << QStringList{"NewDatabaseButton"} << none << QStringLiteral("made") << none;
        // Choosing the copy named quorvanedb.fdb in elsewhere opens it.
        QTest::newRow("the one they have")
            << QStringList{"ChooseDatabaseButton"} << QStringList{"elsewhere/quorvanedb.fdb"}
            << QStringLiteral("elsewhere") << none;
        // An empty entry becomes a null path, a chooser closed with no file; the question comes
        // back and New is pressed.
        QTest::newRow("no file chosen, then a new one")
            << QStringList{"ChooseDatabaseButton", "NewDatabaseButton"} << QStringList{""}
            << QStringLiteral("made") << none;
        // other.fdb is refused with its own message, then Quit ends with another.
        QTest::newRow("a file of another name, then quit")
            << QStringList{"ChooseDatabaseButton", "QuitButton"}
            << QStringList{"elsewhere/other.fdb"} << QString()
            << QStringList{"is not a Quorvane database", "Quorvane ends: no database was made"};
        QTest::newRow("quit") << QStringList{"QuitButton"} << none << QString()
                              << QStringList{"Quorvane ends: no database was made"};
        // The row's first message also tells the test to put a file where the database's folder
        // should be.
        QTest::newRow("cannot be made, then quit")
            << QStringList{"NewDatabaseButton", "QuitButton"} << none << QString()
            << QStringList{"The new database could not be made", "Quorvane ends"};
    }
    void noDatabaseAtStart() {
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, chosen);
        QFETCH(QString, opens);
        QFETCH(QStringList, told);
        // The folder's database is removed, and two copies of the template are placed in
        // elsewhere.
        QVERIFY(QFile::remove(m_folder->databasePath()));
        const QString elsewhere = m_folder->path() + QStringLiteral("elsewhere/");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::copy(templateDatabase(), elsewhere + QStringLiteral("quorvanedb.fdb")));
        QVERIFY(QFile::copy(templateDatabase(), elsewhere + QStringLiteral("other.fdb")));
        const QString databaseFolder = QFileInfo(m_folder->databasePath()).absolutePath();
        // The folder is replaced by an empty file of the same path, so nothing can be made inside
        // it.
        if (told.value(0).startsWith(QLatin1String("The new database"))) {
            // A file where the database's folder should be.
            QVERIFY(QDir(databaseFolder).removeRecursively());
            QFile blocker(databaseFolder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QStringList shownFolders;
        int pressed = 0;
        // Each time the question comes back, the script records the folder it shows and presses
        // the next button from buttons; pressed counts the visits.
        m_scripts[QStringLiteral("NoDatabaseDialog")] = [&](QDialog& dialog) {
            shownFolders << dialog.findChild<QLabel*>(QStringLiteral("DataFolder"))->text();
            dialog.findChild<QAbstractButton*>(buttons.value(pressed++))->click();
        };
        FileChooserQueue files;
        for (const QString& file : chosen)
            files.answer(file.isEmpty() ? QString() : m_folder->path() + file);
        MessageQueue messages;
        // One OK for each expected message.
        for (int i = 0; i < told.size(); ++i)
            messages.answer(OkButton);

        if (opens.isEmpty()) {
            if (chosen.isEmpty()) {
                // With no file chosen, the whole program runs, and a chosen end returns 0.
                QCOMPARE(RunQuorvane(), 0); // the person's choice, no failure
            } else {
                // The program's own file dialogs would replace the queued choices.
                m_form = std::make_unique<TMainForm>();
                // FormCreate fails, and EndedByChoice tells that end apart from an error.
                QVERIFY(!m_form->FormCreate());
                QVERIFY(m_form->EndedByChoice());
            }
            // Nothing is left: no options, no data module, no database file.
            QVERIFY(!options);
            QVERIFY(!dmData);
            QVERIFY(!QFile::exists(m_folder->databasePath()));
            // Nothing is left behind: the next start is still the first.
            QVERIFY(!QFile::exists(TProgramOptions::FileName()));
        } else {
            m_form = std::make_unique<TMainForm>();
            QVERIFY(m_form->FormCreate());
            const QString expected = opens == QLatin1String("made")
                                         ? m_folder->databasePath()
                                         : elsewhere + QStringLiteral("quorvanedb.fdb");
            // The connection names the file that was made or chosen, and the file exists.
            QCOMPARE(dmData->Connection().databaseName(), expected);
            QVERIFY(QFile::exists(expected));
            // The new file has every table: the program's own upgrade ran on it.
            QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM EXPENSES")).toInt(), 0);
            // The saved DataLocation is the database folder with a trailing slash, or the
            // elsewhere folder.
            QCOMPARE(TProgramOptions().DataLocation, opens == QLatin1String("made")
                                                         ? databaseFolder + QLatin1Char('/')
                                                         : elsewhere);
            // The tips come after the question, the window after them.
            QCOMPARE(m_dialogs.last(), QStringLiteral("mxTipDialog1"));
        }
        // Every scripted press was used, and the first question showed the database folder in
        // native separators with a trailing separator.
        QCOMPARE(pressed, buttons.size());
        QCOMPARE(shownFolders.value(0),
                 QDir::toNativeSeparators(databaseFolder + QLatin1Char('/')));
        // One message per expected piece, each piece in the message of the same index.
        QCOMPARE(messages.shown().size(), told.size());
        for (int i = 0; i < told.size(); ++i)
            QVERIFY2(messages.texts()[i].contains(told[i]), qPrintable(messages.texts()[i]));
        // The question is always the first dialog entered.
        QCOMPARE(m_dialogs.first(), QStringLiteral("NoDatabaseDialog"));
    }

    // A database given at start that is not there: the person is asked about
    // its folder, and the one they choose instead opens for this run alone.
    void missingDatabaseGivenAtStart() {
        const QString elsewhere = m_folder->path() + QStringLiteral("elsewhere/");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::copy(templateDatabase(), elsewhere + QStringLiteral("quorvanedb.fdb")));
        const QString dataLocation = TProgramOptions().DataLocation;
        // The start database lies in a folder that does not exist, so the question names gone/
        // rather than the program's folder.
        SetStartDatabase(m_folder->path() + QStringLiteral("gone/other.fdb"));
        QString shownFolder;
        m_scripts[QStringLiteral("NoDatabaseDialog")] = [&shownFolder](QDialog& dialog) {
            shownFolder = dialog.findChild<QLabel*>(QStringLiteral("DataFolder"))->text();
            dialog.findChild<QAbstractButton*>(QStringLiteral("ChooseDatabaseButton"))->click();
        };
        FileChooserQueue files;
        // The chooser answers with the copy in elsewhere.
        files.answer(elsewhere + QStringLiteral("quorvanedb.fdb"));
        start();
        QCOMPARE(shownFolder, QDir::toNativeSeparators(m_folder->path() + QStringLiteral("gone/")));
        QCOMPARE(dmData->Connection().databaseName(), elsewhere + QStringLiteral("quorvanedb.fdb"));
        // DataLocation is unchanged: the choice holds for this run only.
        QCOMPARE(TProgramOptions().DataLocation, dataLocation);
    }

    // A damaged options file is kept aside and the person is told; the data
    // folder is theirs to choose before any database opens.
    void damagedOptionsFile_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("chooseElsewhere");
        // Yes keeps the default folder; No leads to a folder chooser that picks elsewhere or
        // nothing; Cancel ends.
        QTest::newRow("the default folder") << int(YesButton) << false;
        QTest::newRow("a folder chosen") << int(NoAnswerButton) << true;
        QTest::newRow("no folder chosen") << int(NoAnswerButton) << false;
        QTest::newRow("cancelled") << int(CancelButton) << false;
    }
    void damagedOptionsFile() {
        QFETCH(int, answer);
        QFETCH(bool, chooseElsewhere);
        // A cut-off XML document the options cannot be read from.
        const QByteArray damaged("<data><TProgramOptions><DataLocation>/elsewh");
        {
            QFile file(TProgramOptions::FileName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        const QString elsewhere = m_folder->path() + QStringLiteral("elsewhere/");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(
            QFile::copy(m_folder->databasePath(), elsewhere + QStringLiteral("quorvanedb.fdb")));
        // A database opens only after Yes or a chosen folder.
        const bool opens = answer == YesButton || chooseElsewhere;
        MessageQueue messages;
        messages.answer(MessageButton(answer));
        FileChooserQueue folders;
        // Only No leads to the folder chooser; a null QString stands for none chosen.
        if (answer == NoAnswerButton)
            folders.answer(chooseElsewhere ? elsewhere : QString());
        m_form = std::make_unique<TMainForm>();
        QCOMPARE(m_form->FormCreate(), opens);
        const QString text = messages.texts().first();
        // Exactly one kept file must match the pattern, be named in the message, and hold the
        // damaged bytes unchanged.
        const QStringList kept =
            QDir(m_folder->path()).entryList({QStringLiteral("quorvane.xml.damaged-*")});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(text.contains(kept.first()), qPrintable(text));
        QCOMPARE(contentsOf(m_folder->path() + kept.first()), damaged);
        if (opens) {
            QCOMPARE(dmData->Connection().databaseName(),
                     chooseElsewhere ? elsewhere + QStringLiteral("quorvanedb.fdb")
                                     : m_folder->databasePath());
            // The saved file and the running options agree on DataLocation.
            QCOMPARE(TProgramOptions().DataLocation, options->DataLocation);
        } else {
            QVERIFY(!dmData);
        }
    }

    // Files half written by a killed run, or a restore's unfinished database,
    // go at the next start; files that only look alike stay.
    void startClearsLeftovers() {
        const QString folder = m_folder->path();
        const QString databaseFolder = QFileInfo(m_folder->databasePath()).absolutePath();
        // Program file names with a six-character suffix, and a hidden .restoring file in the
        // database folder.
        const QStringList leftovers = {
            folder + QStringLiteral("timerrecovery.json.Ab12Cd"),
            folder + QStringLiteral("quorvane.xml.x1Y2z3"),
            folder + QStringLiteral("listgrid.ini.Qw3rTy"),
            databaseFolder + QStringLiteral("/.quorvanedb-Zx9Cv8.restoring"),
        };
        // Suffixes of another shape, and a suffix on a name that is not one of the program's.
        const QStringList others = {
            folder + QStringLiteral("timerrecovery.json.old"),
            folder + QStringLiteral("timerrecovery.json.backup2"),
            folder + QStringLiteral("notes.txt.Ab12Cd"),
        };
        for (const QString& file : leftovers + others) {
            // Each file is made empty before the start.
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        start();
        for (const QString& file : leftovers)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
        for (const QString& file : others)
            QVERIFY2(QFile::exists(file), qPrintable(file));
    }

    // The first time the window fills most of the screen's free area, centred,
    // never below its minimum; a screen smaller than that gets the minimum from its top.
    void defaultPlaceFitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("place");
        // The expected rectangles are about 85% of each free side, centred: 1632 of 1920 wide at x
        // 144, and 891 of 1048 high at y 110 under the 32-pixel panel.
        QTest::newRow("full HD under a panel")
            << QRect(0, 32, 1920, 1048) << QRect(144, 110, 1632, 891);
        // 1088 of 1280 wide at 1920 + 96 = 2016, and 870 of 1024 high at y 77.
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(2016, 77, 1088, 870);
        // 85% of 600 is 510, under the 640 minimum, so the height is 640 from the top; the width
        // is 870 at x 77.
        QTest::newRow("small screen") << QRect(0, 0, 1024, 600) << QRect(77, 0, 870, 640);
    }
    void defaultPlaceFitsTheScreen() {
        QFETCH(QRect, available);
        QFETCH(QRect, place);
        QCOMPARE(TWindowPlacement::DefaultPlace(QSize(800, 640), available), place);
    }

    // The window comes back where it was left; the timer page's value in the file
    // stays.
    void placementKeptBetweenRuns() {
        {
            // A splitter value written in the empty section before the form runs; it must survive
            // the form's own save.
            TConfigStore store(TConfigStore::MainFormFileName());
            store.WriteInteger(QString(), QStringLiteral("splitter"), 123);
            QVERIFY(store.Save());
        }
        // Whole on the offscreen screen (800 x 800), with room for a title bar.
        const QRect place(0, 60, 800, 640);
        {
            TMainForm& form = start();
            form.show();
            // The geometry is set after show(); close() writes the placement, and reset() destroys
            // the form before the file is read.
            form.setGeometry(place);
            form.close();
            m_form.reset();
        }
        const TConfigStore store(TConfigStore::MainFormFileName());
        QCOMPARE(store.ReadInteger(QString(), QStringLiteral("splitter")), 123);
        // The window's top, 60, is stored under the MainForm section.
        QCOMPARE(store.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Top")), 60);

        TMainForm& again = start();
        again.show();
        // The second start puts the window back on exactly the same rectangle.
        QCOMPARE(again.geometry(), place);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
