/*
 * Exercises the project detail dialog end to end against a test database: adding and editing
 * projects through AddRecord and EditRecord, the required-field and date checks, the
 * parent-project list, the status list kept in status.txt, and moving a project, its sub-project
 * and their timesheets to another client. Each slot queues a ModalQueue handler that works the
 * dialog's controls and any nested picker or editor. It also queues message-box answers in a
 * MessageQueue in the order the boxes are expected, then opens the form and checks the return
 * value and the stored rows. init builds a fresh fixture with two clients, a fixed clock and the
 * fixture's folder as current folder, and cleanup undoes these.
 */
#include "support/ModalQueue.h"

#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TProjectDetailForm.h"
#include "platform/Clock.h"
#include "platform/LabelNames.h"
#include "support/DialogDriver.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TDBDateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// The clock every test runs on; a new project's start date and the stored creation time come from
// it.
const QDateTime Now(QDate(2026, 12, 9), QTime(10, 20, 30));
// The status a new project shows before anything is typed, as aNewProjectIsSavedForTheChosenClient
// checks.
const QString InProgress = QStringLiteral("IN PROGRESS");
// The status that makes the dialog keep no dates on save.
const QString NotYetStarted = QStringLiteral("NOT YET STARTED");

// Replaces the number shown, as a user who tabbed into the box would.
void typeNumber(QDialog& dialog, const char* control, const QString& text) {
    // Selecting first makes the typed digits replace the number instead of being appended to it.
    child<QLineEdit>(dialog, control)->selectAll();
    type(dialog, control, text);
}

// Replaces the status text as typed and leaves the box.
void enterStatus(QDialog& dialog, const QString& text) {
    auto* box = child<TDBComboBox>(dialog, "ProjectStatus");
    box->setFocus();
    // Ctrl+A then Backspace clears the editable text, so an empty status leaves the box blank.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    // Moving focus away is what commits the typed status; the status-list tests rely on this step.
    child<QWidget>(dialog, "PR_Name")->setFocus();
}

void setDate(QDialog& dialog, const char* control, const QDate& date) {
    child<TDBDateEdit>(dialog, control)->setDate(date);
}

// Delete in the box, as a person empties a date.
void clearDate(QDialog& dialog, const char* control) {
    auto* edit = child<TDBDateEdit>(dialog, control);
    edit->setFocus();
    // Delete blanks the date edit, which setDate cannot express; isBlank confirms no date is left.
    QTest::keyClick(edit, Qt::Key_Delete);
    QVERIFY(edit->isBlank());
}

// Presses the client's button; the picker chooses the client of that name.
void pickClient(QDialog& dialog, ModalQueue& modals, const QString& name) {
    // The handler is queued before the button is pressed, because the picker opens modally inside
    // the press.
    modals.add([name](QDialog& picker) {
        auto* tree = child<QTreeWidget>(picker, "ProjectTree");
        // value(0) gives null when no item matches exactly, so an unknown client fails the QVERIFY
        // below instead of crashing.
        QTreeWidgetItem* node = tree->findItems(name, Qt::MatchExactly).value(0);
        QVERIFY(node);
        tree->setCurrentItem(node);
        child<QAction>(picker, "SelectAction")->trigger();
    });
    press(dialog, "ClientNameButton");
}

void addClient(const QString& key, const QString& name, double rate) {
    // Key and name go in as quoted text, the rate unquoted as a number.
    TestSql::exec(QStringLiteral(
                      "INSERT INTO CLIENT (CL_PK, CL_NAME, CL_DEFAULTRATE) VALUES ('%1', '%2', %3)")
                      .arg(key, name)
                      .arg(rate));
}

// Project {P} of Acme with sub-project {SUB}; a timesheet of each.
void addProjectWithSubProject() {
    // {P} is top-level with a status and start date; {SUB} has PR_PR pointing at {P} and neither
    // status nor start date; each has one timesheet of Acme.
    TestSql::exec(
        QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS, PR_STARTDATE) "
                       "VALUES ('{P}', '{ACME}', 'Website', 'IN PROGRESS', '2026-12-01')"));
    TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_PR, PR_CL, PR_NAME) "
                                 "VALUES ('{SUB}', '{P}', '{ACME}', 'Checkout')"));
    TestSql::exec(QStringLiteral(
        "INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL) VALUES ('{T-P}', '{P}', '{ACME}')"));
    TestSql::exec(QStringLiteral(
        "INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL) VALUES ('{T-SUB}', '{SUB}', '{ACME}')"));
}

// Both projects and both timesheets belong to the client.
void checkClients(const QString& client) {
    // ORDER BY 1 sorts on the joined text, so {P} comes before {SUB} and {T-P} before {T-SUB},
    // giving a fixed order to compare.
    QCOMPARE(
        TestSql::column(QStringLiteral("SELECT PR_PK || ' ' || PR_CL FROM PROJECT ORDER BY 1")),
        (QStringList{"{P} " + client, "{SUB} " + client}));
    QCOMPARE(
        TestSql::column(QStringLiteral("SELECT TS_PK || ' ' || TS_CL FROM TIMESHEET ORDER BY 1")),
        (QStringList{"{T-P} " + client, "{T-SUB} " + client}));
}

} // namespace

class TestProjectDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    // The folder that was current before init, set back in cleanup, since status.txt is read and
    // written relative to the current folder.
    QString m_previousFolder;

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        Clock::setFixed(Now);
        // With this on, checksRefuseTheProject expects several refusals joined in a single message
        // text.
        options->ShowErrorSummary = true;
        // The status list file lies in the current folder.
        m_previousFolder = QDir::currentPath();
        // aTypedStatusJoinsTheStatusFile relies on there being no status.txt in this folder when a
        // test starts.
        QVERIFY(QDir::setCurrent(m_program->folder().path()));
        // Acme's rate of 55 later shows as 55.00 once Acme is picked; Beta is the other client a
        // project can move to.
        addClient(QStringLiteral("{ACME}"), QStringLiteral("Acme"), 55);
        addClient(QStringLiteral("{BETA}"), QStringLiteral("Beta"), 70);
    }

    void cleanup() {
        // Undone in reverse order of init.
        QDir::setCurrent(m_previousFolder);
        Clock::useSystemTime();
        m_program.reset();
    }

    // The client comes from the picker with its rate, replacing a rate typed
    // before; every control writes its column; the description can be edited
    // in the pop-up editor.
    void aNewProjectIsSavedForTheChosenClient() {
        ModalQueue dialogs;
        dialogs.add([&dialogs](QDialog& d) {
            // A new project opens with focus on the client button.
            QCOMPARE(d.focusWidget(), child<QWidget>(d, "ClientNameButton"));
            // A rate typed before any client is chosen, so the test can show that choosing
            // replaces it.
            typeNumber(d, "ProjectRate", QStringLiteral("12"));
            QCOMPARE(child<QLineEdit>(d, "ProjectRate")->text(), QStringLiteral("12"));
            QCOMPARE(child<QComboBox>(d, "ProjectStatus")->currentText(), InProgress);
            pickClient(d, dialogs, QStringLiteral("Acme"));
            QCOMPARE(child<QLineEdit>(d, "ClientName")->text(), QStringLiteral("Acme"));
            // Acme's default rate of 55 has replaced the typed 12 and is shown with two decimals.
            QCOMPARE(child<QLineEdit>(d, "ProjectRate")->text(), QStringLiteral("55.00"));
            type(d, "DBAdvEdit1", QStringLiteral("Jo"));
            type(d, "PR_Name", QStringLiteral("Website"));
            type(d, "DBAdvEdit2", QStringLiteral("WEB-1"));
            type(d, "PR_Description", QStringLiteral("short"));
            // Queued here because the editor opens only on the double click below; it must see the
            // description typed so far.
            dialogs.add([](QDialog& editor) {
                QCOMPARE(editor.windowTitle(), QStringLiteral("Edit ProjectDescription"));
                auto* notes = editor.findChild<QPlainTextEdit*>();
                QCOMPARE(notes->toPlainText(), QStringLiteral("short"));
                notes->setPlainText(QStringLiteral("Shop pages\nand checkout"));
                editor.accept();
            });
            // Double-clicking the description's label opens the pop-up editor, and its accepted
            // text replaces the description.
            QTest::mouseDClick(child<QLabel>(d, "Label5"), Qt::LeftButton);
            // A new project starts today unless told otherwise.
            QCOMPARE(child<TDBDateEdit>(d, "StartDate")->date(), Now.date());
            setDate(d, "StartDate", QDate(2026, 12, 1));
            setDate(d, "EndDate", QDate(2027, 3, 31));
            typeNumber(d, "PercentComplete", QStringLiteral("25"));
            typeNumber(d, "BudgetHours", QStringLiteral("40"));
            typeNumber(d, "BudgetAmount", QStringLiteral("2500"));
            // click ticks the box, so PR_BUDGETMONTHLY must read Y.
            child<QCheckBox>(d, "BudgetMonthly")->click();
            type(d, "DBMemo1", QStringLiteral("Invoice monthly"));
            press(d, "BitBtn1");
        });
        TProjectDetailForm form;
        // AddRecord is true only when the dialog saved the record.
        QVERIFY(form.AddRecord());
        QSqlQuery q = TestSql::select(QStringLiteral("SELECT * FROM PROJECT"));
        QVERIFY(q.next());
        const QStringList columns = {
            "PR_PK",         "PR_CL",          "PR_CONTACT",      "PR_NAME",
            "PR_CODE",       "PR_DESCRIPTION", "PR_RATE",         "PR_STARTDATE",
            "PR_ENDDATE",    "PR_STATUS",      "PR_PCTCOMPLETE",  "PR_NOTES",
            "PR_CREATEDATE", "PR_BUDGETHOURS", "PR_BUDGETAMOUNT", "PR_BUDGETMONTHLY"};
        QStringList row;
        // trimmed removes any padding of fixed-length columns before comparing.
        for (const QString& c : columns)
            row << q.value(c).toString().trimmed();
        // The key is the one the form generated, the rate reads 55 as stored rather than the 55.00
        // shown, dates come back as ISO text, and the creation time is the fixed clock's.
        QCOMPARE(row, (QStringList{form.RecordKey(), "{ACME}", "Jo", "Website", "WEB-1",
                                   "Shop pages\nand checkout", "55", "2026-12-01", "2027-03-31",
                                   InProgress, "25", "Invoice monthly", "2026-12-09T10:20:30.000",
                                   "40", "2500", "Y"}));
        // Exactly one project row is written.
        QVERIFY(!q.next());
    }

    // Dates typed in the locale's own words land in their own box, whole; the
    // share done stops at 100.
    void typedDatesAndShareDone() {
        const QLocale previous;
        // With the C locale, dates are typed and shown with English month abbreviations, so the
        // typed text parses the same on any machine.
        QLocale::setDefault(QLocale::c()); // dates shown as 14 Dec 2026
        ModalQueue dialogs;
        dialogs.add([&dialogs](QDialog& d) {
            pickClient(d, dialogs, QStringLiteral("Acme"));
            type(d, "PR_Name", QStringLiteral("Website"));
            // Tab after each date leaves its box, so each text is parsed in its own box and none
            // of it spills into the next box or the status.
            for (const auto& [box, typed] :
                 {std::pair("StartDate", "5 Jan 2027"), std::pair("EndDate", "01 Nov 2027")}) {
                type(d, box, QLatin1String(typed));
                QTest::keyClick(child<QWidget>(d, box), Qt::Key_Tab);
            }
            QCOMPARE(child<QComboBox>(d, "ProjectStatus")->currentText(), InProgress);
            // 250 is over 100, so the box keeps only the first two digits and shows 25.
            typeNumber(d, "PercentComplete", QStringLiteral("250"));
            QCOMPARE(child<QLineEdit>(d, "PercentComplete")->text(), QStringLiteral("25"));
            press(d, "BitBtn1");
        });
        TProjectDetailForm form;
        const bool saved = form.AddRecord();
        // The locale is put back before QVERIFY, which returns on failure and would otherwise skip
        // this line.
        QLocale::setDefault(previous);
        QVERIFY(saved);
        QCOMPARE(TestSql::rowTexts(QStringLiteral("SELECT PR_STARTDATE, PR_ENDDATE, PR_STATUS, "
                                                  "PR_PCTCOMPLETE FROM PROJECT")),
                 (QStringList{"2027-01-05", "2027-11-01", InProgress, "25"}));
        // Nothing typed into a date became a status.
        QFile statuses(QStringLiteral("status.txt"));
        QVERIFY(statuses.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(statuses.readAll()).trimmed(), InProgress);
    }

    void checksRefuseTheProject_data() {
        QTest::addColumn<QString>("client"); // chosen in the picker
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("start"); // none: the date of today is deleted
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("reset"); // Reset after choosing, then the name typed again
        QTest::addColumn<QString>("messages");
        const QDate dec1(2026, 12, 1);
        // Everything required is missing except the status, so three lines come in this order and
        // none of them is about the status.
        QTest::newRow("nothing chosen")
            << QString() << InProgress << QDate() << QDate() << false
            << "Client must be specified.\nProject Name must be specified.\n"
               "Start Date must be specified.";
        QTest::newRow("no start date")
            << "Acme"
            << "ON HOLD" << QDate() << QDate() << false << "Start Date must be specified.";
        // An end one day before the start yields both date messages, one per line.
        QTest::newRow("end before start")
            << "Acme" << InProgress << dec1 << dec1.addDays(-1) << false
            << "Start Date cannot be later than End Date\n"
               "End Date cannot be earlier than Start Date";
        QTest::newRow("no status") << "Acme" << QString() << dec1 << QDate() << false
                                   << "Project Status must be specified.";
        // Reset after picking Acme clears the client even though name and start date are entered
        // again; Reset's confirmation is the first box, so the refusal is the second text.
        QTest::newRow("client gone with reset")
            << "Acme" << InProgress << dec1 << QDate() << true << "Client must be specified.";
    }

    // The messages in their order; nothing is saved and the dialog stays open.
    // Text typed into the client box chooses no client.
    void checksRefuseTheProject() {
        QFETCH(QString, client);
        QFETCH(QString, status);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, reset);
        QFETCH(QString, messages);
        MessageQueue boxes;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            // Typing in the client box first shows that typed text picks no client; only the
            // picker does.
            type(d, "ClientName", QStringLiteral("Typed Client"));
            if (!client.isEmpty())
                pickClient(d, dialogs, client);
            if (reset) {
                // Answer for Reset's confirmation, queued before Reset is pressed.
                boxes.answer(YesButton);
                press(d, "BitBtn2");
                type(d, "PR_Name", QStringLiteral("Website"));
                setDate(d, "StartDate", QDate(2026, 12, 1));
            }
            if (!client.isEmpty() && !reset)
                type(d, "PR_Name", QStringLiteral("Website"));
            // The status first: the first thing typed makes the record, which
            // starts today.
            enterStatus(d, status);
            if (start.isValid())
                setDate(d, "StartDate", start);
            else
                clearDate(d, "StartDate");
            if (end.isValid())
                setDate(d, "EndDate", end);
            // OK dismisses the refusal, and the dialog must still be open; BitBtn3 with Yes then
            // closes it without saving, so AddRecord returns false.
            boxes.answer(OkButton);
            press(d, "BitBtn1");
            QVERIFY(d.isVisible());
            boxes.answer(YesButton);
            press(d, "BitBtn3");
        });
        TProjectDetailForm form;
        QVERIFY(!form.AddRecord());
        // With reset, the first text is Reset's confirmation, so the refusal sits at index 1.
        QCOMPARE(boxes.texts().value(reset ? 1 : 0), messages);
        // Not even a partial row exists after the refusals.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT PR_PK FROM PROJECT")), QStringList());
    }

    // A project is placed under one of its client's top-level projects, or
    // made top-level again. One with sub-projects, or under a parent that
    // someone meanwhile made a sub-project (of this very project, say), moved
    // to another client or deleted, is refused in words.
    void theParentProject_data() {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("parent"); // as offered
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("refusal"); // none: saved
        QTest::addColumn<QString>("saved");
        // {Q} (Mobile) is saved under {P} (Website).
        QTest::newRow("under a top-level project") << "{Q}"
                                                   << "Website"
                                                   << ""
                                                   << ""
                                                   << "{P}";
        QTest::newRow("made top-level") << "{SUB}"
                                        << "(none: a top-level project)"
                                        << ""
                                        << ""
                                        << "";
        // {P} already has {SUB} under it, so it may not become a child of Mobile.
        QTest::newRow("one with sub-projects")
            << "{P}"
            << "Mobile"
            << ""
            << "This project has sub-projects of its own, so it cannot be a sub-project."
            << "";
        // {P} is made a child of {Q} after the list was filled, so saving {Q} under {P} would form
        // a loop.
        QTest::newRow("its parent made its sub-project meanwhile")
            << "{Q}"
            << "Website"
            << "UPDATE PROJECT SET PR_PR = '{Q}' WHERE PR_PK = '{P}'"
            << "Website is a sub-project itself: the parent project must be a top-level "
               "project."
            << "";
        QTest::newRow("its parent moved to another client meanwhile")
            << "{Q}"
            << "Website"
            << "UPDATE PROJECT SET PR_CL = '{BETA}' WHERE PR_PK = '{P}'"
            << "The parent project must be a project of the same client."
            << "";
        QTest::newRow("its parent deleted meanwhile") << "{Q}"
                                                      << "Website"
                                                      << "DELETE FROM PROJECT WHERE PR_PK = '{P}'"
                                                      << "The parent project has been deleted."
                                                      << "";
    }

    void theParentProject() {
        QFETCH(QString, project);
        QFETCH(QString, parent);
        QFETCH(QString, meanwhile);
        QFETCH(QString, refusal);
        QFETCH(QString, saved);
        // Acme has top-level {P} Website and {Q} Mobile plus {P}'s child {SUB}; Beta has {B}
        // Books, which must not be offered for Acme's projects.
        addProjectWithSubProject();
        TestSql::exec(QStringLiteral(
            "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS, PR_STARTDATE) VALUES "
            "('{Q}', '{ACME}', 'Mobile', 'IN PROGRESS', '2026-12-01')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES "
                                     "('{B}', '{BETA}', 'Books')"));
        // {SUB} gets a status and start date, so the parent check is the only one that can refuse
        // it.
        TestSql::exec(QStringLiteral("UPDATE PROJECT SET PR_STATUS = 'IN PROGRESS', PR_STARTDATE = "
                                     "'2026-12-01' WHERE PR_PK = '{SUB}'"));
        MessageQueue boxes;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            auto* box = child<QComboBox>(d, "ParentProject");
            // The client's top-level projects but this one; no sub-project.
            QStringList offered;
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
            // Books (another client) and Checkout (a sub-project) are never offered, and removing
            // the edited project's own name drops it. For {Q} this leaves the none entry and
            // Website; for {SUB} removeOne finds nothing and all three stay.
            QStringList expected{"(none: a top-level project)", "Mobile", "Website"};
            expected.removeOne(child<QLineEdit>(d, "PR_Name")->text());
            QCOMPARE(offered, expected);
            box->setFocus();
            // Home then Down walks the list as a user would; the loop stops at the last item, so
            // an entry that is not offered fails the QCOMPARE instead of looping forever.
            QTest::keyClick(box, Qt::Key_Home);
            while (box->currentText() != parent && box->currentIndex() + 1 < box->count())
                QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(box->currentText(), parent);
            if (!meanwhile.isEmpty())
                TestSql::exec(meanwhile);
            if (!refusal.isEmpty())
                boxes.answer(OkButton);
            press(d, "BitBtn1");
            // After a successful save the dialog closes itself and nothing is left to press.
            if (refusal.isEmpty())
                return;
            QVERIFY(d.isVisible());
            boxes.answer(YesButton);
            press(d, "BitBtn3");
        });
        TProjectDetailForm form;
        // EditRecord is true only when the project was saved.
        QCOMPARE(form.EditRecord(project), refusal.isEmpty());
        QCOMPARE(boxes.texts().value(0), refusal);
        if (refusal.isEmpty())
            QCOMPARE(TestSql::value(QStringLiteral("SELECT PR_PR FROM PROJECT WHERE PR_PK = ?"),
                                    {project})
                         .toString(),
                     saved);
    }

    // A status typed in another letter case than a listed one is saved as
    // typed: the task timer lists only projects "IN PROGRESS".
    void aTypedStatusIsSavedAsTyped() {
        // The list holds the status in lower case; a capitalised entry must not be turned into the
        // listed spelling.
        QFile file(QStringLiteral("status.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("in progress\n");
        file.close();
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            pickClient(d, dialogs, QStringLiteral("Beta"));
            type(d, "PR_Name", QStringLiteral("Audit"));
            setDate(d, "StartDate", QDate(2026, 12, 1));
            enterStatus(d, InProgress);
            press(d, "BitBtn1");
        });
        TProjectDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(TestSql::column(QStringLiteral("SELECT PR_STATUS FROM PROJECT")),
                 QStringList{InProgress});
    }

    // "NOT YET STARTED" needs no dates and keeps none, even when some were chosen.
    void aProjectNotYetStartedKeepsNoDates_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::newRow("no dates") << QDate() << QDate();
        // Dates chosen before the status, so the status has to drop them.
        QTest::newRow("dates chosen") << QDate(2026, 12, 1) << QDate(2026, 12, 24);
    }

    void aProjectNotYetStartedKeepsNoDates() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            pickClient(d, dialogs, QStringLiteral("Beta"));
            type(d, "PR_Name", QStringLiteral("Later"));
            if (start.isValid())
                setDate(d, "StartDate", start);
            if (end.isValid())
                setDate(d, "EndDate", end);
            // The status is entered last, after any dates.
            enterStatus(d, NotYetStarted);
            press(d, "BitBtn1");
        });
        TProjectDetailForm form;
        QVERIFY(form.AddRecord());
        // Both dates read back as the value this table stores for no date, in both the no-dates
        // and the dates-chosen row.
        QCOMPARE(
            TestSql::column(QStringLiteral("SELECT PR_STARTDATE || ' ' || PR_ENDDATE || ' ' || "
                                           "PR_STATUS FROM PROJECT")),
            QStringList{QStringLiteral("1899-12-30 1899-12-30 ") + NotYetStarted});
    }

    // A status typed and left joins the list once, whatever its letter case,
    // and the list file is written when the dialog closes. Its label reads
    // "Status", without a colon, and read out so (the star marks it required).
    void aTypedStatusJoinsTheStatusFile() {
        // With no list file, the status list starts empty.
        QVERIFY(!QFile::exists(QStringLiteral("status.txt")));
        // ComboSize sets how many status items the drop-down shows at once.
        options->ComboSize = 5;
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            auto* status = child<TDBComboBox>(d, "ProjectStatus");
            const QList<QLabel*> labels = d.findChildren<QLabel*>();
            // The status box's label is found through its buddy, not by name.
            const auto label = std::find_if(labels.cbegin(), labels.cend(),
                                            [status](QLabel* l) { return l->buddy() == status; });
            QVERIFY(label != labels.cend());
            // LabelReadText gives the text as read out, which must be Status alone.
            QCOMPARE(LabelReadText((*label)->text()), QStringLiteral("Status"));
            QCOMPARE(status->maxVisibleItems(), 5);
            QCOMPARE(status->items(), QStringList());
            enterStatus(d, QStringLiteral("ON HOLD"));
            // The same status in another letter case is not added a second time.
            enterStatus(d, QStringLiteral("On Hold"));
            QCOMPARE(status->items(), QStringList{"ON HOLD"});
            MessageQueue boxes;
            // BitBtn3 with Yes closes without saving; the list file must still be written on
            // closing.
            boxes.answer(YesButton);
            press(d, "BitBtn3");
        });
        TProjectDetailForm form;
        QVERIFY(!form.AddRecord());
        QFile file(QStringLiteral("status.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).trimmed(), QStringLiteral("ON HOLD"));
    }

    // The project and its sub-project move with all their timesheets, or
    // nothing moves.
    void changingTheClientMovesTheProjectWithItsTimesheets_data() {
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<QString>("refused"); // a row the database refuses to change
        QTest::addColumn<bool>("moved");
        QTest::newRow("yes") << YesButton << QString() << true;
        // No to the move question keeps every row with Acme.
        QTest::newRow("no") << NoAnswerButton << QString() << false;
        // Each refused row sits at a different step of the move, so a failure at any step must
        // undo the updates made before it.
        QTest::newRow("sub-project refused") << YesButton << "PROJECT {SUB}" << false;
        QTest::newRow("timesheet refused") << YesButton << "TIMESHEET {T-P}" << false;
        QTest::newRow("sub-project's timesheet refused")
            << YesButton << "TIMESHEET {T-SUB}" << false;
        QTest::newRow("project refused") << YesButton << "PROJECT {P}" << false;
    }

    void changingTheClientMovesTheProjectWithItsTimesheets() {
        QFETCH(MessageButton, answer);
        QFETCH(QString, refused);
        QFETCH(bool, moved);
        addProjectWithSubProject();
        if (!refused.isEmpty()) {
            // The row text splits into table and key; for example TIMESHEET {T-P} gives a trigger
            // on TIMESHEET testing TS_PK = '{T-P}'.
            const QStringList what = refused.split(QLatin1Char(' '));
            const QString key = what[0] == QLatin1String("PROJECT") ? QStringLiteral("PR_PK")
                                                                    : QStringLiteral("TS_PK");
            TestSql::exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused'"));
            // The trigger raises the exception before updating that one row, so only its update
            // fails.
            TestSql::exec(QStringLiteral("CREATE TRIGGER T_REFUSE FOR %1 BEFORE UPDATE AS BEGIN "
                                         "IF (OLD.%2 = '%3') THEN EXCEPTION E_REFUSED; END")
                              .arg(what[0], key, what[1]));
        }
        MessageQueue boxes;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "ClientName")->text(), QStringLiteral("Acme"));
            pickClient(d, dialogs, QStringLiteral("Beta"));
            // The first answer is for the move question, as the row gives it; a refusal then shows
            // a second box, answered OK.
            boxes.answer(answer);
            if (!refused.isEmpty())
                boxes.answer(OkButton);
            press(d, "BitBtn1");
            // A successful move closes the dialog itself.
            if (moved)
                return;
            QVERIFY(d.isVisible());
            boxes.answer(YesButton);
            press(d, "BitBtn3");
        });
        TProjectDetailForm form;
        QCOMPARE(form.EditRecord(QStringLiteral("{P}")), moved);
        // In every row the first box shows the text of LoadStr(23), also when it is answered No.
        QCOMPARE(boxes.texts().value(0), LoadStr(23));
        if (!refused.isEmpty())
            QVERIFY2(boxes.texts().value(1).contains(QLatin1String("refused")),
                     qPrintable(boxes.texts().value(1)));
        checkClients(moved ? QStringLiteral("{BETA}") : QStringLiteral("{ACME}"));
    }

    // A commit the database refuses leaves every change to be written again:
    // the next Save asks again and moves the project with its timesheets.
    void aRefusedCommitIsWrittenByTheNextSave() {
        addProjectWithSubProject();
        TestSql::exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'commit refused'"));
        // The commit trigger refuses any commit in which {P} already belongs to Beta, so the
        // updates succeed and only the commit fails.
        TestSql::exec(QStringLiteral("CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN "
                                     "IF (EXISTS (SELECT * FROM PROJECT WHERE PR_PK = '{P}' AND "
                                     "PR_CL = '{BETA}')) THEN EXCEPTION E_REFUSED; END"));
        MessageQueue boxes;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            pickClient(d, dialogs, QStringLiteral("Beta"));
            boxes.answer(YesButton);
            boxes.answer(OkButton);
            press(d, "BitBtn1");
            QVERIFY(d.isVisible());
            // The second box is the save failure with the database's message; the first was the
            // move question.
            const QString failure = boxes.texts().value(1);
            QVERIFY2(failure.startsWith(QLatin1String("The record was not saved.")) &&
                         failure.contains(QLatin1String("commit refused")),
                     qPrintable(failure));
            // Nothing was committed, so every row still belongs to Acme.
            checkClients(QStringLiteral("{ACME}"));
            // With the trigger gone, the same Save must run the whole move again, question
            // included, since the refused commit left the changes pending.
            TestSql::exec(QStringLiteral("DROP TRIGGER T_REFUSE"));
            boxes.answer(YesButton);
            press(d, "BitBtn1");
        });
        TProjectDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{P}")));
        // Three boxes in all: the question, the failure, then the question again.
        QCOMPARE(boxes.texts().size(), 3);
        QCOMPARE(boxes.texts().value(2), LoadStr(23));
        checkClients(QStringLiteral("{BETA}"));
    }
};

QTEST_MAIN(TestProjectDetailForm)
#include "tst_projectdetailform.moc"
