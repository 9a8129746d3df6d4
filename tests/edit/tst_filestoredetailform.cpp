/*
 * Drives the file-store detail form through its modal dialog, using a fixture database that holds
 * one client with two projects, and reads the saved FILESTORAGE row back with plain SQL. Each test
 * queues a handler in ModalQueue before calling AddRecord or EditRecord. The handler acts on the
 * dialog the form opens and ends by pressing one of its buttons. File choosers and message boxes
 * inside the dialog take answers queued beforehand. The clock is fixed in init, so the stored
 * creation time can be compared exactly.
 */
#include "support/ModalQueue.h"

#include "edit/TFileStoreDetailForm.h"
#include "platform/Clock.h"
#include "support/DialogDriver.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"
#include "support/PickerDriver.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Reads the line edit with that object name in the dialog.
QString text(QDialog& dialog, const char* name) {
    return child<QLineEdit>(dialog, name)->text();
}

// The answer is queued before the click because the chooser opens during the click.
void browse(QDialog& dialog, FileChooserQueue& files, const QString& path) {
    files.answer(path);
    QTest::mouseClick(child<QToolButton>(dialog, "BrowseButton"), Qt::LeftButton);
}

// Returns the seven columns in the SELECT's order, with SQL NULL written as "(null)", so a NULL
// category is told apart from an empty string. A key with no row gives an empty list, which fails
// any comparison.
QStringList stored(const QString& key) {
    const QList<QVariantList> rows = TestSql::rows(
        QStringLiteral("SELECT FS_CL, FS_PR, FS_TITLE, FS_CATEGORY, FS_FILENAME, FS_USER, "
                       "FS_CREATEDATE FROM FILESTORAGE WHERE FS_PK = ?"),
        {key});
    QStringList values;
    for (const QVariant& value : rows.value(0))
        values << (value.isNull() ? QStringLiteral("(null)") : value.toString());
    return values;
}

// BitBtn1 is the button the tests press to save, so its enabled state shows whether the form has
// something to save.
bool saveEnabled(QDialog& dialog) {
    return child<QWidget>(dialog, "BitBtn1")->isEnabled();
}

} // namespace

class TestFileStoreDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        // Fixed so that the FS_CREATEDATE of a new entry equals this value exactly, with zero
        // milliseconds, as the first test expects.
        Clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(10, 20, 30)));
        TestSql::exec(
            QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C1}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) "
                                     "VALUES ('{P1}', '{C1}', 'Website')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) "
                                     "VALUES ('{P2}', '{C1}', 'Logo')"));
    }

    // Undoes init: the fixture goes first, then the clock returns to system time so nothing after
    // the test sees the fixed value.
    void cleanup() {
        m_program.reset();
        Clock::useSystemTime();
    }

    // A client and a file alone begin no entry; the title does. The file name
    // is stored without the blanks typed around it, a client alone with an
    // empty project.
    void newEntryBeginsWithItsTitle() {
        ModalQueue modals;
        FileChooserQueue files;
        modals.add([&modals, &files](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme"));
            browse(d, files, QStringLiteral("/srv/docs/brief.pdf"));
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            // Client and file are set, yet save and BitBtn2 both stay disabled until the title is
            // typed.
            QVERIFY(!saveEnabled(d));
            QVERIFY(!child<QWidget>(d, "BitBtn2")->isEnabled());
            // The blanks around the name are dropped when saved, while the inner blank stays in
            // the stored FS_FILENAME.
            child<QLineEdit>(d, "Edit")->setText(QStringLiteral("  /srv/docs/brief v2.pdf  "));
            type(d, "DBAdvEdit1", QStringLiteral("Brief"));
            QVERIFY(saveEnabled(d));
            press(d, "BitBtn1");
        });
        TFileStoreDetailForm form;
        // Pressing save in the dialog makes AddRecord return true, and RecordKey then gives the
        // new row's key.
        QVERIFY(form.AddRecord());
        QCOMPARE(files.asked().size(), 1);
        // Expected: the client only, FS_PR as an empty string rather than NULL, no category, an
        // empty user and the fixed clock's time.
        QCOMPARE(stored(form.RecordKey()),
                 (QStringList{"{C1}", "", "Brief", "(null)", "/srv/docs/brief v2.pdf", "",
                              "2026-12-09T10:20:30.000"}));
    }

    // An existing entry shows its client, project and file; an emptied file
    // box keeps the stored name, and another project chosen is saved.
    void existingEntry() {
        TestSql::exec(QStringLiteral(
            "INSERT INTO FILESTORAGE (FS_PK, FS_CL, FS_PR, FS_TITLE, FS_FILENAME, FS_USER) "
            "VALUES ('{F1}', '{C1}', '{P1}', 'Contract', '/srv/docs/contract.odt', '')"));
        ModalQueue modals;
        modals.add([&modals](QDialog& d) {
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            QCOMPARE(text(d, "ProjectName"), QStringLiteral("Website"));
            QCOMPARE(text(d, "Edit"), QStringLiteral("/srv/docs/contract.odt"));
            QVERIFY(!saveEnabled(d));
            // Clearing the file box counts as a change and enables save, yet the save below keeps
            // the stored file name.
            child<QLineEdit>(d, "Edit")->clear();
            QVERIFY(saveEnabled(d));
            pick(d, modals, QStringLiteral("Acme/Logo"));
            QCOMPARE(text(d, "ProjectName"), QStringLiteral("Logo"));
            press(d, "BitBtn1");
        });
        TFileStoreDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{F1}")));
        // Only the first five columns are compared; user and creation date are not checked here.
        QCOMPARE(stored(QStringLiteral("{F1}")).mid(0, 5),
                 (QStringList{"{C1}", "{P2}", "Contract", "(null)", "/srv/docs/contract.odt"}));
    }

    // Reset, after asking, takes back a new file and project and shows the stored ones.
    void resetShowsTheStoredEntry() {
        TestSql::exec(QStringLiteral(
            "INSERT INTO FILESTORAGE (FS_PK, FS_CL, FS_PR, FS_TITLE, FS_FILENAME, FS_USER) "
            "VALUES ('{F1}', '{C1}', '{P1}', 'Contract', '/srv/docs/contract.odt', '')"));
        MessageQueue boxes;
        boxes.answer(YesButton); // Reset: undo the changes
        ModalQueue modals;
        FileChooserQueue files;
        modals.add([&modals, &files](QDialog& d) {
            pick(d, modals, QStringLiteral("Acme/Logo"));
            browse(d, files, QStringLiteral("/srv/docs/other.odt"));
            // BitBtn2 asks first, and the queued Yes lets it restore the stored project and file
            // and disable save again.
            press(d, "BitBtn2");
            QCOMPARE(text(d, "ProjectName"), QStringLiteral("Website"));
            QCOMPARE(text(d, "Edit"), QStringLiteral("/srv/docs/contract.odt"));
            QVERIFY(!saveEnabled(d));
            // BitBtn3 closes without saving, so EditRecord returns false and the row keeps project
            // {P1}.
            press(d, "BitBtn3");
        });
        TFileStoreDetailForm form;
        QVERIFY(!form.EditRecord(QStringLiteral("{F1}")));
        QCOMPARE(stored(QStringLiteral("{F1}")).mid(0, 5),
                 (QStringList{"{C1}", "{P1}", "Contract", "(null)", "/srv/docs/contract.odt"}));
    }
};

QTEST_MAIN(TestFileStoreDetailForm)
#include "tst_filestoredetailform.moc"
