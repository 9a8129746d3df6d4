#include "support/ModalQueue.h"

#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "edit/TCategoryDetailForm.h"
#include "platform/Clock.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"
#include "widgets/TCustomValidator.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TValidators.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

const QRegularExpression
    KeyForm(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));

template <class T> T* child(QDialog& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the dialog", name);
    return widget;
}

void press(QDialog& dialog, const char* button) {
    auto* b = child<QPushButton>(dialog, button);
    QVERIFY2(b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Key by key, as typed after the text already there (the dialog opens with the
// name selected); any character, not only those on a US keyboard.
void type(QDialog& dialog, const char* control, const QString& text) {
    QWidget* w = child<QWidget>(dialog, control);
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->end(false);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

TClientDataset* dataset(QDialog& dialog) {
    return child<TClientDataset>(dialog, "DetailDataset");
}

bool editing(QDialog& dialog) {
    return child<QAction>(dialog, "SaveAction")->isEnabled() &&
           child<QAction>(dialog, "ResetAction")->isEnabled();
}

// The category dialog with a second check that always fails, to see the order
// in which failures are reported.
class TwoCheckForm : public TCategoryDetailForm {
public:
    TwoCheckForm() {
        Validators->Add(new TCustomValidator(findChild<QWidget*>(QStringLiteral("DBMemo1")),
                                             QStringLiteral("First message"),
                                             [](TCustomValidator& v) {
                                                 v.setMessage(QStringLiteral("Description?"));
                                                 return false;
                                             }));
    }
};

} // namespace

class TestCategoryDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

    static int categoryCount() {
        return TestSql::value(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")).toInt();
    }

    static const QDateTime& moment1() {
        static const QDateTime m(QDate(2024, 3, 1), QTime(9, 30, 15, 250));
        return m;
    }
    static const QDateTime& moment2() {
        static const QDateTime m(QDate(2024, 3, 2), QTime(17, 5, 0));
        return m;
    }

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        Clock::setFixed(moment1());
    }

    void cleanup() {
        Clock::useSystemTime();
        m_program.reset();
    }

    // Nothing typed: Cancel closes at once, asks nothing and writes nothing. Esc
    // and the window's close request do not close the dialog.
    void cancelBeforeTyping() {
        MessageQueue boxes;
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Add Record"));
            QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!editing(d));
            QTest::keyClick(&d, Qt::Key_Escape);
            d.close();
            QVERIFY(d.isVisible());
            press(d, "BitBtn3");
        });
        TCategoryDetailForm form;
        QVERIFY(!form.AddRecord());
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(categoryCount(), 0);
    }

    // The first character starts the new record: a key, Save and Reset, and the
    // active default. Reset removes the row; typing again makes a new key.
    void firstChangeStartsRecordAndResetRemovesIt() {
        MessageQueue boxes;
        boxes.answer(YesButton); // Reset: discard the changes
        boxes.answer(YesButton); // Cancel: discard the changes
        ModalQueue dialogs;
        TCategoryDetailForm form;
        dialogs.add([&form](QDialog& d) {
            type(d, "DBAdvEdit1", QStringLiteral("D"));
            QCOMPARE(dataset(d)->state(), TClientDataset::State::Insert);
            const QString firstKey = form.RecordKey();
            QVERIFY2(KeyForm.match(firstKey).hasMatch(), qPrintable(firstKey));
            QVERIFY(editing(d));
            QVERIFY(child<TDBCheckBox>(d, "DBCheckBox1")->isChecked());
            QCOMPARE(child<TDBEdit>(d, "DBAdvEdit1")->text(), QStringLiteral("D"));

            press(d, "BitBtn2");
            QVERIFY(dataset(d)->isEmpty());
            QVERIFY(!editing(d));
            QVERIFY(child<TDBEdit>(d, "DBAdvEdit1")->text().isEmpty());
            QVERIFY(!child<TDBCheckBox>(d, "DBCheckBox1")->isChecked());

            type(d, "DBMemo1", QStringLiteral("x"));
            QVERIFY(KeyForm.match(form.RecordKey()).hasMatch());
            QVERIFY(form.RecordKey() != firstKey);
            press(d, "BitBtn3");
        });
        QVERIFY(!form.AddRecord());
        QCOMPARE(boxes.texts(), QStringList({LoadStr(10), LoadStr(10)}));
        QCOMPARE(boxes.shown().first().kind, MessageKind::Confirmation);
        QCOMPARE(categoryCount(), 0);
    }

    void saveNew_data() {
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("active");
        QTest::newRow("active unless unticked") << false << "Y";
        QTest::newRow("unticked") << true << "N";
    }

    // A saved new category has its key, both stamps and what was typed.
    void saveNew() {
        QFETCH(bool, untick);
        QFETCH(QString, active);
        ModalQueue dialogs;
        dialogs.add([untick](QDialog& d) {
            type(d, "DBAdvEdit1", QStringLiteral("Design ✓"));
            if (untick)
                QTest::keyClick(child<TDBCheckBox>(d, "DBCheckBox1"), Qt::Key_Space);
            type(d, "DBMemo1", QStringLiteral("Drawing\nplans"));
            press(d, "BitBtn1");
        });
        TCategoryDetailForm form;
        QVERIFY(form.AddRecord());
        QSqlQuery q = TestSql::select(QStringLiteral("SELECT * FROM CATEGORIES"));
        QVERIFY(q.next());
        QCOMPARE(q.value("CA_PK").toString(), form.RecordKey());
        QCOMPARE(q.value("CA_NAME").toString(), QStringLiteral("Design ✓"));
        QCOMPARE(q.value("CA_ACTIVE").toString().trimmed(), active);
        QCOMPARE(QString::fromUtf8(q.value("CA_DESCRIPTION").toByteArray()),
                 QStringLiteral("Drawing\nplans"));
        QCOMPARE(q.value("CA_CREATEDATE").toDateTime(), moment1());
        QCOMPARE(q.value("CA_UPDATEDATE").toDateTime(), moment1());
        QVERIFY(!q.next());
    }

    // Editing shows the row, starts with Save disabled, and a save changes the
    // user's column and the update stamp only.
    void saveExisting() {
        TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES VALUES ('{K}', 'Coding', 'N', 'old', "
                                     "'2020-01-01 08:00:00', '2020-01-01 08:00:00')"));
        Clock::setFixed(moment2());
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit Record"));
            QCOMPARE(child<TDBEdit>(d, "DBAdvEdit1")->text(), QStringLiteral("Coding"));
            QVERIFY(!child<TDBCheckBox>(d, "DBCheckBox1")->isChecked());
            QCOMPARE(child<TDBMemo>(d, "DBMemo1")->toPlainText(), QStringLiteral("old"));
            QVERIFY(!editing(d));
            child<TDBMemo>(d, "DBMemo1")->moveCursor(QTextCursor::End);
            type(d, "DBMemo1", QStringLiteral(" and new"));
            QCOMPARE(dataset(d)->state(), TClientDataset::State::Edit);
            QVERIFY(editing(d));
            press(d, "BitBtn1");
        });
        TCategoryDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{K}")));
        QCOMPARE(form.RecordKey(), QStringLiteral("{K}"));
        QSqlQuery q = TestSql::select(QStringLiteral("SELECT * FROM CATEGORIES"));
        QVERIFY(q.next());
        QCOMPARE(q.value("CA_PK").toString(), QStringLiteral("{K}"));
        QCOMPARE(q.value("CA_NAME").toString(), QStringLiteral("Coding"));
        QCOMPARE(q.value("CA_ACTIVE").toString().trimmed(), QStringLiteral("N"));
        QCOMPARE(QString::fromUtf8(q.value("CA_DESCRIPTION").toByteArray()),
                 QStringLiteral("old and new"));
        QCOMPARE(q.value("CA_CREATEDATE").toDateTime(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        QCOMPARE(q.value("CA_UPDATEDATE").toDateTime(), moment2());
        QVERIFY(!q.next());
    }

    void failedChecks_data() {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("text 16 and what to mend")
            << false << int(MessageKind::Error)
            << LoadStr(16) + QStringLiteral("\n\nCategory name must be specified.\nDescription?");
        QTest::newRow("summary in order")
            << true << int(MessageKind::Information)
            << QStringLiteral("Category name must be specified.\nDescription?");
    }

    // Failing checks keep the dialog open with marks beside the controls, report
    // either text 16 or every message in order, and write nothing. Reset clears
    // the marks.
    void failedChecks() {
        QFETCH(bool, summary);
        QFETCH(int, kind);
        QFETCH(QString, text);
        options->ShowErrorSummary = summary;
        MessageQueue boxes;
        boxes.answer(OkButton);
        boxes.answer(YesButton); // Reset
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            type(d, "DBMemo1", QStringLiteral("no name"));
            press(d, "BitBtn1");
            QVERIFY(d.isVisible());
            auto* errors = child<TErrorProvider>(d, "ErrorProvider");
            auto* name = child<TDBEdit>(d, "DBAdvEdit1");
            QCOMPARE(errors->Error(name), QStringLiteral("Category name must be specified."));
            QCOMPARE(errors->Error(child<TDBMemo>(d, "DBMemo1")), QStringLiteral("Description?"));
            QCOMPARE(d.focusWidget(), name); // the first field to mend, not the last typed in
            QLabel* mark = errors->Mark(name);
            QVERIFY(mark->isVisible());
            QVERIFY(mark->geometry().left() > name->geometry().right());
            QVERIFY(!mark->geometry().intersects(name->geometry()));

            press(d, "BitBtn2");
            QVERIFY(errors->Error(name).isEmpty());
            press(d, "BitBtn3");
        });
        TwoCheckForm form;
        QVERIFY(!form.AddRecord());
        QCOMPARE(boxes.shown().first().kind, MessageKind(kind));
        QCOMPARE(boxes.shown().first().text, text);
        QCOMPARE(categoryCount(), 0);
    }

    // A row the database refuses (here by a check of its own): the error is
    // shown, the dialog stays open with the input, nothing counts as saved, and a
    // corrected name then saves.
    void databaseErrorKeepsInput() {
        TestSql::exec(QStringLiteral(
            "ALTER TABLE CATEGORIES ADD CONSTRAINT CK_REFUSED CHECK (CA_NAME <> 'refused')"));
        MessageQueue boxes;
        boxes.answer(OkButton);
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            type(d, "DBAdvEdit1", QStringLiteral("refused"));
            press(d, "BitBtn1");
            QVERIFY(d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(child<TDBEdit>(d, "DBAdvEdit1")->text(), QStringLiteral("refused"));
            QVERIFY(editing(d));

            auto* name = child<TDBEdit>(d, "DBAdvEdit1");
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Backspace);
            press(d, "BitBtn1");
        });
        TCategoryDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().kind, MessageKind::Error);
        QVERIFY2(boxes.shown().first().text.contains(QLatin1String("CK_REFUSED")),
                 qPrintable(boxes.shown().first().text));
        QSqlQuery q = TestSql::select(QStringLiteral("SELECT CA_PK, CA_NAME FROM CATEGORIES"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), form.RecordKey());
        QCOMPARE(q.value(1).toString(), QStringLiteral("refuse"));
        QVERIFY(!q.next());
    }

    void nameFitsItsColumn_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("kept");
        const QString name = QStringLiteral("Révision générale des comptes annuels de 2024");
        QTest::newRow("this release's width") << "VARCHAR(60)" << name;
        QTest::newRow("narrower, of an older file") << "VARCHAR(20)" << name.left(20);
        QTest::newRow("single-byte character set")
            << "VARCHAR(20) CHARACTER SET ISO8859_1" << name.left(20);
        // Without a character set the width counts bytes: each é takes two.
        QTest::newRow("no character set")
            << "VARCHAR(20) CHARACTER SET NONE" << QStringLiteral("Révision générale");
    }

    // The name box takes no more than the database file's own column holds,
    // whatever release made the file, so saving never fails on the name's length.
    void nameFitsItsColumn() {
        QFETCH(QString, column);
        QFETCH(QString, kept);
        TestSql::exec(QStringLiteral("DROP TABLE CATEGORIES"));
        TestSql::exec(
            QStringLiteral("CREATE TABLE CATEGORIES (CA_PK VARCHAR(40) NOT NULL PRIMARY "
                           "KEY, CA_NAME %1, CA_ACTIVE CHAR(1), CA_DESCRIPTION BLOB SUB_TYPE "
                           "1, CA_CREATEDATE TIMESTAMP, CA_UPDATEDATE TIMESTAMP)")
                .arg(column));
        MessageQueue boxes;
        ModalQueue dialogs;
        dialogs.add([&kept](QDialog& d) {
            type(d, "DBAdvEdit1", QStringLiteral("Révision générale des comptes annuels de 2024"));
            QCOMPARE(child<TDBEdit>(d, "DBAdvEdit1")->text(), kept);
            press(d, "BitBtn1");
        });
        TCategoryDetailForm form;
        QVERIFY(form.AddRecord());
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(TestSql::column(QStringLiteral("SELECT CA_NAME FROM CATEGORIES")),
                 QStringList{kept});
    }

    // Reset and Cancel ask before discarding changes; No keeps everything, and a
    // discarded edit leaves the row as it was.
    void discardingAsksFirst() {
        TestSql::exec(
            QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{K}', 'Coding')"));
        MessageQueue boxes;
        for (MessageButton answer : {NoAnswerButton, YesButton, NoAnswerButton, YesButton})
            boxes.answer(answer);
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            auto* name = child<TDBEdit>(d, "DBAdvEdit1");
            type(d, "DBAdvEdit1", QStringLiteral("X"));
            press(d, "BitBtn2"); // No
            QCOMPARE(name->text(), QStringLiteral("CodingX"));
            press(d, "BitBtn2"); // Yes
            QCOMPARE(name->text(), QStringLiteral("Coding"));
            QVERIFY(!editing(d));
            type(d, "DBAdvEdit1", QStringLiteral("Y"));
            press(d, "BitBtn3"); // No
            QVERIFY(d.isVisible());
            press(d, "BitBtn3"); // Yes
        });
        TCategoryDetailForm form;
        QVERIFY(!form.EditRecord(QStringLiteral("{K}")));
        QSqlQuery q =
            TestSql::select(QStringLiteral("SELECT CA_NAME, CA_UPDATEDATE FROM CATEGORIES"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Coding"));
        QVERIFY(q.value(1).isNull());
    }
};

QTEST_MAIN(TestCategoryDetailForm)
#include "tst_categorydetailform.moc"
