#include "support/ModalQueue.h"

#include "edit/TTodoDetailForm.h"
#include "support/DialogDriver.h"
#include "support/MessageQueue.h"
#include "support/RecordDialogFixture.h"
#include "support/TestSql.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TDBDateEdit.h"
#include "widgets/TDBTimeEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>

#include <memory>

namespace {

// Returns the row's eight columns in this fixed order. Tests slice the list with mid, and null
// columns read back as "(null)".
QStringList stored(const QString& key) {
    return TestSql::rowTexts(
        QStringLiteral("SELECT TO_TASKNAME, TO_DUEDATE, TO_DUETIME, TO_PRIORITY, TO_CATEGORY, "
                       "TO_STATUS, TO_COMPLETED, TO_CREATEDATE FROM TODOLIST WHERE TO_PK = ?"),
        {key});
}

// Types into one control and then moves focus to another, so the first control's focus-out
// handling runs before the next step.
void leave(QDialog& dialog, const char* from, const char* to, const QString& typed) {
    type(dialog, from, typed);
    child<QWidget>(dialog, to)->setFocus();
}

} // namespace

class TestTodoDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordDialogFixture> m_fixture;

private slots:
    // Runs once for the whole run: a UK English locale keeps date and time text the same on every
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void init() {
        // This date-time is what a new task stores as TO_CREATEDATE, read back as
        // "2026-12-09T10:20:30.000".
        m_fixture =
            std::make_unique<RecordDialogFixture>(QDateTime(QDate(2026, 12, 9), QTime(10, 20, 30)));
    }

    // Destroys the fixture after each test so the next init starts from a new one.
    void cleanup() { m_fixture.reset(); }

    // A task due on a day at no time of day shows no time, and keeps none.
    void noDueTimeShowsEmpty() {
        TestSql::exec(QStringLiteral("INSERT INTO TODOLIST (TO_PK, TO_TASKNAME, TO_DUEDATE) "
                                     "VALUES ('{T}', 'Call', '2026-12-10')"));
        ModalQueue modals;
        modals.add([](QDialog& d) {
            // A null TO_DUETIME must leave the time edit's text empty rather than showing
            // midnight.
            QCOMPARE(child<TDBTimeEdit>(d, "ODDBTimePicker1")->text(), QString());
            // Selecting first makes the typing replace "Call" instead of appending to it.
            child<QLineEdit>(d, "DBAdvEdit1")->selectAll();
            type(d, "DBAdvEdit1", QStringLiteral("Call back"));
            press(d, "BitBtn1");
        });
        TTodoDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T}")));
        // Only name, date and time are compared; "(null)" shows that saving kept the due time
        // null.
        QCOMPARE(stored(QStringLiteral("{T}")).mid(0, 3),
                 (QStringList{"Call back", "2026-12-10", "(null)"}));
    }

    // Nothing is required: ticking and unticking the box starts a task that is
    // saved with every field empty and not completed.
    void emptyTaskIsNotCompleted() {
        ModalQueue modals;
        modals.add([](QDialog& d) {
            // OK starts disabled on a new task; the two clicks leave the box unticked, yet the
            // save below still goes through.
            QVERIFY(!child<QWidget>(d, "BitBtn1")->isEnabled());
            child<QCheckBox>(d, "DBCheckBox1")->click();
            child<QCheckBox>(d, "DBCheckBox1")->click();
            press(d, "BitBtn1");
        });
        TTodoDetailForm form;
        QVERIFY(form.AddRecord());
        // Every column is null except TO_COMPLETED, stored as "N", and the creation date from the
        // fixture.
        QCOMPARE(stored(form.RecordKey()),
                 (QStringList{"(null)", "(null)", "(null)", "(null)", "(null)", "(null)", "N",
                              "2026-12-09T10:20:30.000"}));
    }

    // Every control writes its column; the priority offers its five levels in
    // their order, from low to critical.
    void everyFieldSaved() {
        ModalQueue modals;
        modals.add([](QDialog& d) {
            auto* priority = child<TDBComboBox>(d, "cbToDoPriority");
            // The order is checked as well as the contents.
            QCOMPARE(priority->items(), (QStringList{"1 - LOW", "2 - MEDIUM", "3 - HIGH",
                                                     "4 - URGENT", "5 - CRITICAL"}));
            // Not editable, so only these five texts can reach TO_PRIORITY.
            QVERIFY(!priority->isEditable());
            type(d, "DBAdvEdit1", QStringLiteral("Renew domain"));
            child<TDBDateEdit>(d, "ODDBPopupCalendar1")->setDate(QDate(2026, 12, 24));
            child<TDBTimeEdit>(d, "ODDBTimePicker1")->setTime(QTime(16, 45));
            priority->setCurrentIndex(priority->findText(QStringLiteral("4 - URGENT")));
            // Focus moves from category to status and then to the name edit, so each typed text
            // leaves its control before the save.
            leave(d, "cbToDoCategory", "cbToDoStatus", QStringLiteral("Web"));
            leave(d, "cbToDoStatus", "DBAdvEdit1", QStringLiteral("OPEN"));
            // A single click ticks the box, which is stored as "Y".
            child<QCheckBox>(d, "DBCheckBox1")->click();
            press(d, "BitBtn1");
        });
        TTodoDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(stored(form.RecordKey()),
                 (QStringList{"Renew domain", "2026-12-24", "16:45:00.000", "4 - URGENT", "Web",
                              "OPEN", "Y", "2026-12-09T10:20:30.000"}));
    }

    // An existing task shows its values; unticking Completed stores "N".
    void existingTask() {
        // The insert sets no due date, category or status, so those read back as "(null)".
        TestSql::exec(QStringLiteral(
            "INSERT INTO TODOLIST (TO_PK, TO_TASKNAME, TO_DUETIME, TO_PRIORITY, TO_COMPLETED) "
            "VALUES ('{T1}', 'Call back', '09:30:00', '2 - MEDIUM', 'Y')"));
        ModalQueue modals;
        modals.add([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit Record"));
            QCOMPARE(child<TDBTimeEdit>(d, "ODDBTimePicker1")->time(), QTime(9, 30));
            QCOMPARE(child<TDBComboBox>(d, "cbToDoPriority")->currentText(),
                     QStringLiteral("2 - MEDIUM"));
            QVERIFY(child<QCheckBox>(d, "DBCheckBox1")->isChecked());
            child<QCheckBox>(d, "DBCheckBox1")->click();
            press(d, "BitBtn1");
        });
        TTodoDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{T1}")));
        // mid(0, 7) leaves out TO_CREATEDATE, which this insert did not set.
        QCOMPARE(stored(QStringLiteral("{T1}")).mid(0, 7),
                 (QStringList{"Call back", "(null)", "09:30:00.000", "2 - MEDIUM", "(null)",
                              "(null)", "N"}));
    }

    // A category typed in a dialog that is then cancelled is offered by the
    // next one; the status file, unchanged, is not written.
    void typedCategoryOfferedNextTime() {
        // The lines are written as OPEN then DONE, but the combo must offer them sorted, and the
        // same CRLF bytes are checked again at the end.
        WriteFile(QStringLiteral("todostatus.txt"), "OPEN\r\nDONE\r\n");
        MessageQueue boxes;
        // Answers the confirmation raised when the first dialog, which has typed changes, is
        // cancelled.
        boxes.answer(YesButton); // Cancel: discard the changes
        ModalQueue modals;
        modals.add([](QDialog& d) {
            QCOMPARE(child<TDBComboBox>(d, "cbToDoStatus")->items(), (QStringList{"DONE", "OPEN"}));
            leave(d, "cbToDoCategory", "DBAdvEdit1", QStringLiteral("Garden"));
            // BitBtn3 cancels, so AddRecord returns false.
            press(d, "BitBtn3");
        });
        // This handler runs in the dialog opened by next.AddRecord below, not by the first form.
        modals.add([](QDialog& d) {
            QCOMPARE(child<TDBComboBox>(d, "cbToDoCategory")->items(), QStringList{"Garden"});
            press(d, "BitBtn3");
        });
        {
            // The block destroys the first form before the files are read back.
            TTodoDetailForm form;
            QVERIFY(!form.AddRecord());
        }
        QCOMPARE(FileText(QStringLiteral("todocat.txt")), QByteArray("Garden\n"));
        // The status file keeps its exact bytes, CRLF endings and order included, so it was not
        // rewritten.
        QCOMPARE(FileText(QStringLiteral("todostatus.txt")), QByteArray("OPEN\r\nDONE\r\n"));
        TTodoDetailForm next;
        QVERIFY(!next.AddRecord());
    }
};

QTEST_MAIN(TestTodoDetailForm)
#include "tst_tododetailform.moc"
