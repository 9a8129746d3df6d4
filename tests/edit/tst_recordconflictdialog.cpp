/*
 * Drives the category and project detail dialogs while a second connection changes or deletes the
 * open record, then checks the conflict message on Save and what each answer does. Each slot
 * queues its message-box answer in a MessageQueue and its dialog actions in a ModalQueue before
 * calling EditRecord, which runs the dialog modally. The fixture, a fixed clock and the
 * OtherPerson connection are made fresh in init and torn down in reverse order in cleanup.
 */
#include "support/ModalQueue.h"

#include "edit/TCategoryDetailForm.h"
#include "edit/TProjectDetailForm.h"
#include "platform/Clock.h"
#include "support/MessageQueue.h"
#include "support/OtherPerson.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"
#include "widgets/TDBEdit.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

void press(QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

TDBEdit* nameEdit(QDialog& dialog) {
    return dialog.findChild<TDBEdit*>(QStringLiteral("DBAdvEdit1"));
}

void typeName(QDialog& dialog, const QString& text) {
    TDBEdit* edit = nameEdit(dialog);
    edit->setFocus();
    // end(false) puts the cursor after the current name without selecting it, so the typed text is
    // appended instead of replacing the name.
    edit->end(false);
    QTest::keyClicks(edit, text);
}

QString storedName() {
    return TestSql::value(QStringLiteral("SELECT CA_NAME FROM CATEGORIES")).toString();
}

} // namespace

// The category dialog saving a record someone else changed or deleted while it was open.
class TestRecordConflictDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    // A second connection on the test database, so its writes count as someone else's change.
    std::unique_ptr<OtherPerson> m_other;

    // In the open dialog someone else renames the category first; the person
    // adds to the name and presses Save, and the dialog stays open.
    void saveOverTheOtherChange(QDialog& d) {
        // The update date written here is later than the one the dialog loaded, and that
        // difference makes the next Save a conflict.
        m_other->exec(QStringLiteral("UPDATE CATEGORIES SET CA_NAME = 'Design', CA_UPDATEDATE "
                                     "= '2024-03-01 10:00:00'"));
        typeName(d, QStringLiteral(" work"));
        press(d, "BitBtn1");
        QVERIFY(d.isVisible());
    }

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        // Fixed later than both update dates the tests write.
        Clock::setFixed(QDateTime(QDate(2024, 3, 1), QTime(11, 0)));
        m_other = std::make_unique<OtherPerson>(TestSql::db());
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_UPDATEDATE) "
                                     "VALUES ('{K}', 'Coding', '2024-03-01 08:00:00')"));
    }

    void cleanup() {
        // Torn down in reverse order of init, the other connection first.
        m_other.reset();
        Clock::useSystemTime();
        m_program.reset();
    }

    // Reload: the other change shows and the person's is dropped; nothing is
    // written over anyone.
    void reloadShowsTheOtherChange() {
        MessageQueue boxes;
        boxes.answer(ReloadButton);
        ModalQueue dialogs;
        dialogs.add([this](QDialog& d) {
            saveOverTheOtherChange(d);
            QCOMPARE(nameEdit(d)->text(), QStringLiteral("Design"));
            // After Reload the dialog holds the stored record with no pending edit, so Save is
            // disabled.
            QVERIFY(!d.findChild<QAction*>(QStringLiteral("SaveAction"))->isEnabled());
            press(d, "BitBtn3");
        });
        TCategoryDetailForm form;
        QVERIFY(!form.EditRecord(QStringLiteral("{K}")));
        // Only one box is shown: Reload leads to no second message.
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.shown()[0].text.startsWith(QStringLiteral(
                     "This record was changed by someone else (saved at 1 Mar 2024 10:00:00) since "
                     "you opened it.")),
                 qPrintable(boxes.shown()[0].text));
        // The conflict box offers exactly these two answers.
        QCOMPARE(boxes.shown()[0].buttons, ReloadButton | KeepEditingButton);
        QCOMPARE(storedName(), QStringLiteral("Design"));
    }

    // Reload sets the dialog up as on opening: the project's client shows again.
    void reloadSetsTheDialogUpAgain() {
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS, PR_STARTDATE, PR_UPDATEDATE) "
            "VALUES ('{P}', '{C}', 'Website', 'IN PROGRESS', '2024-02-01', '2024-03-01 "
            "08:00:00')"));
        MessageQueue boxes;
        boxes.answer(ReloadButton);
        ModalQueue dialogs;
        dialogs.add([this](QDialog& d) {
            m_other->exec(QStringLiteral("UPDATE PROJECT SET PR_NAME = 'Website (Bob)', "
                                         "PR_UPDATEDATE = '2024-03-01 10:00:00'"));
            // Any edit, here to the code field, makes the record pending, so Save runs into the
            // conflict.
            d.findChild<QLineEdit*>(QStringLiteral("DBAdvEdit2"))->setText(QStringLiteral("W-1"));
            press(d, "BitBtn1");
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("PR_Name"))->text(),
                     QStringLiteral("Website (Bob)"));
            // The client name shows again after the reload, as it did on opening.
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("ClientName"))->text(),
                     QStringLiteral("Acme"));
            press(d, "BitBtn3");
        });
        TProjectDetailForm form;
        QVERIFY(!form.EditRecord(QStringLiteral("{P}")));
        QCOMPARE(boxes.shown().size(), 1);
    }

    // Keep editing: the input stays, and the next Save replaces the other change.
    void keptInputIsSavedOverTheOtherChange() {
        MessageQueue boxes;
        boxes.answer(KeepEditingButton);
        ModalQueue dialogs;
        dialogs.add([this](QDialog& d) {
            saveOverTheOtherChange(d);
            // Keep editing leaves the appended text in place; the second press saves without
            // showing another box.
            QCOMPARE(nameEdit(d)->text(), QStringLiteral("Coding work"));
            press(d, "BitBtn1");
        });
        TCategoryDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{K}")));
        QCOMPARE(storedName(), QStringLiteral("Coding work"));
    }

    // A record deleted meanwhile: the message says so and Reload closes the dialog.
    void deletedRecordClosesOnReload() {
        MessageQueue boxes;
        boxes.answer(ReloadButton);
        ModalQueue dialogs;
        dialogs.add([this](QDialog& d) {
            m_other->exec(QStringLiteral("DELETE FROM CATEGORIES"));
            typeName(d, QStringLiteral(" work"));
            press(d, "BitBtn1");
        });
        TCategoryDetailForm form;
        // false because the dialog closed without saving.
        QVERIFY(!form.EditRecord(QStringLiteral("{K}")));
        QVERIFY(boxes.shown()[0].text.startsWith(QStringLiteral(
            "This record was changed by someone else (it has been deleted) since you opened it.")));
        // The pending edit does not write the deleted row back.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")).toInt(), 0);
    }
};

QTEST_MAIN(TestRecordConflictDialog)
#include "tst_recordconflictdialog.moc"
