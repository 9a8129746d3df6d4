/*
 * Runs TExpenseDetailForm end to end. Each dialog is driven by a handler queued on a ModalQueue
 * before AddRecord or EditRecord opens it, and the saved EXPENSES row is then read back through
 * stored. RecordDialogFixture is given the time that EX_CREATEDATE later records, and init adds
 * client Acme with its project Website, under keys {C1} and {P1}. The UK locale is set once for
 * the whole run in initTestCase.
 */
#include "support/ModalQueue.h"

#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TExpenseDetailForm.h"
#include "support/DialogDriver.h"
#include "support/MessageQueue.h"
#include "support/PickerDriver.h"
#include "support/RecordDialogFixture.h"
#include "support/TestSql.h"
#include "widgets/TDBComboBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// Reads any widget's text property, so it works for line edits and labels alike.
QString text(QDialog& dialog, const char* name) {
    return child<QObject>(dialog, name)->property("text").toString();
}

// Returns the seven columns of one expense as texts, in the order of the SELECT. A NULL column
// reads as "(null)".
QStringList stored(const QString& key) {
    return TestSql::rowTexts(
        QStringLiteral("SELECT EX_CL, EX_PR, EX_BILLABLE, EX_ITEM, EX_DATE, "
                       "EX_AMOUNT, EX_CREATEDATE FROM EXPENSES WHERE EX_PK = ?"),
        {key});
}

} // namespace

class TestExpenseDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordDialogFixture> m_fixture;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void init() {
        m_fixture =
            std::make_unique<RecordDialogFixture>(QDateTime(QDate(2026, 12, 9), QTime(10, 20, 30)));
        TestSql::exec(
            QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C1}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) "
                                     "VALUES ('{P1}', '{C1}', 'Website')"));
    }

    void cleanup() { m_fixture.reset(); }

    // Nothing is required: an item alone is saved, with empty client and
    // project keys (not NULL) and not billable.
    void expenseWithoutClientOrProject() {
        ModalQueue modals;
        modals.add([](QDialog& d) {
            // Typing an item does not make the expense billable.
            QVERIFY(!child<QCheckBox>(d, "DBCheckBox1")->isChecked());
            type(d, "DBAdvEdit1", QStringLiteral("Taxi"));
            QVERIFY(!child<QCheckBox>(d, "DBCheckBox1")->isChecked());
            press(d, "BitBtn1");
        });
        TExpenseDetailForm form;
        QVERIFY(form.AddRecord());
        // Client and project come back as empty strings while date and amount are "(null)", and
        // the create date is the fixture's time.
        QCOMPARE(stored(form.RecordKey()),
                 (QStringList{"", "", "N", "Taxi", "(null)", "(null)", "2026-12-09T10:20:30.000"}));
    }

    // A billed expense is changed only when the person agrees, told its invoice.
    void aBilledExpenseAsksBeforeItChanges() {
        TestSql::exec(QStringLiteral("INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_STATUS) VALUES "
                                     "('{I1}', '2026-0003', 'Issued')"));
        TestSql::exec(QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_ITEM, EX_INVOICE) VALUES "
                                     "('{E1}', 'Hosting', '{I1}')"));
        // The same edit runs twice. It is refused at the billed question the first time and
        // accepted the second.
        for (const MessageButton answer : {NoAnswerButton, YesButton}) {
            MessageQueue boxes;
            boxes.answer(answer);
            // After No the dialog stays open, so Cancel then asks whether to discard, and the
            // second answer is Yes.
            if (answer == NoAnswerButton)
                boxes.answer(YesButton); // Cancel: discard the changes
            ModalQueue modals;
            modals.add([answer](QDialog& d) {
                type(d, "DBAdvEdit1", QStringLiteral("Server"));
                press(d, "BitBtn1");
                // Only the refused run needs Cancel, because after Yes the save closes the dialog.
                if (answer == NoAnswerButton)
                    press(d, "BitBtn3");
            });
            TExpenseDetailForm form;
            // EditRecord returns true only when the change is saved.
            QCOMPARE(form.EditRecord(QStringLiteral("{E1}")), answer == YesButton);
            QVERIFY(boxes.texts().first().startsWith(
                QLatin1String("This expense is billed on invoice 2026-0003.")));
        }
        // Only the second run saved, so Server appears once after Hosting.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT EX_ITEM FROM EXPENSES")).toString(),
                 QStringLiteral("HostingServer")); // typed after the item
    }

    // An existing expense shows its client and project; choosing the client
    // alone removes the project on save; Reset brings back the stored pair.
    void clientAloneDropsTheProject() {
        TestSql::exec(
            QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_CL, EX_PR, EX_ITEM, "
                           "EX_BILLABLE) VALUES ('{E1}', '{C1}', '{P1}', 'Hosting', 'Y')"));
        MessageQueue boxes;
        boxes.answer(YesButton); // Reset: undo the changes
        ModalQueue modals;
        modals.add([&modals](QDialog& d) {
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            QCOMPARE(text(d, "ProjectName"), QStringLiteral("Website"));
            QVERIFY(child<QCheckBox>(d, "DBCheckBox1")->isChecked());
            // Picking the client alone clears the project on the form, as the next line checks.
            pick(d, modals, QStringLiteral("Acme"));
            QCOMPARE(text(d, "ProjectName"), QString());
            // BitBtn2 is Reset. Its question is answered Yes, which restores the stored client and
            // project.
            press(d, "BitBtn2");
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            QCOMPARE(text(d, "ProjectName"), QStringLiteral("Website"));
            pick(d, modals, QStringLiteral("Acme"));
            press(d, "BitBtn1");
        });
        TExpenseDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{E1}")));
        // Only the first four columns are compared: the client is kept, the project is emptied,
        // and billable and item are unchanged.
        QCOMPARE(stored(QStringLiteral("{E1}")).mid(0, 4),
                 (QStringList{"{C1}", "", "Y", "Hosting"}));
    }

    // With no list files yet the boxes offer the common values, and a dialog
    // that changed none of them leaves no file behind.
    void newInstallationOffersDefaults() {
        ModalQueue modals;
        modals.add([](QDialog& d) {
            // QVERIFY2 reports the name of the box that fails.
            for (const char* name : {"cbExpCategory", "cbExpType", "cbExpPayType"})
                QVERIFY2(child<TDBComboBox>(d, name)->items().size() > 1, name);
            QVERIFY(
                child<TDBComboBox>(d, "cbExpPayType")->items().contains(QStringLiteral("Cash")));
            press(d, "BitBtn3");
        });
        TExpenseDetailForm form;
        QVERIFY(!form.AddRecord());
        // A Cancel with no changes writes none of the three files.
        for (const char* file : {"expensecat.txt", "exptype.txt", "expaytype.txt"})
            QVERIFY2(!QFile::exists(QLatin1String(file)), file);
    }

    // Each box offers its own file's values; a payment type typed and left
    // joins its list, and closing writes that file alone.
    void listFilesFeedTheirBoxes() {
        const std::pair<const char*, const char*> lists[] = {{"expensecat.txt", "cbExpCategory"},
                                                             {"exptype.txt", "cbExpType"},
                                                             {"expaytype.txt", "cbExpPayType"}};
        for (const auto& [file, box] : lists) {
            // Each file lists its box name with -b before -a, on CRLF lines.
            WriteFile(QLatin1String(file), QByteArray(box) + "-b\r\n" + QByteArray(box) + "-a\r\n");
        }
        MessageQueue boxes;
        boxes.answer(YesButton); // Cancel: discard the changes
        ModalQueue modals;
        modals.add([&lists](QDialog& d) {
            for (const auto& [file, name] : lists) {
                const QString box = QLatin1String(name);
                // Each box shows its two values sorted.
                QCOMPARE(child<TDBComboBox>(d, name)->items(),
                         (QStringList{box + QStringLiteral("-a"), box + QStringLiteral("-b")}));
            }
            auto* payType = child<TDBComboBox>(d, "cbExpPayType");
            payType->setFocus();
            QTest::keyClicks(payType, QStringLiteral("Voucher"));
            // Moving focus to DBAdvEdit2 leaves the payment box, which adds Voucher to its list.
            child<QWidget>(d, "DBAdvEdit2")->setFocus();
            press(d, "BitBtn3");
        });
        TExpenseDetailForm form;
        QVERIFY(!form.AddRecord());
        // The two untouched files keep their bytes, order and CRLF endings. Only expaytype.txt is
        // rewritten, sorted and with LF endings.
        QCOMPARE(FileText(QStringLiteral("expensecat.txt")),
                 QByteArray("cbExpCategory-b\r\ncbExpCategory-a\r\n"));
        QCOMPARE(FileText(QStringLiteral("exptype.txt")),
                 QByteArray("cbExpType-b\r\ncbExpType-a\r\n"));
        QCOMPARE(FileText(QStringLiteral("expaytype.txt")),
                 QByteArray("cbExpPayType-a\ncbExpPayType-b\nVoucher\n"));
    }
};

// QTEST_MAIN creates the QApplication and runs every test slot, with init and cleanup around each.
QTEST_MAIN(TestExpenseDetailForm)
#include "tst_expensedetailform.moc"
