#include "support/ModalQueue.h"

#include "base/TProgramOptions.h"
#include "edit/TBaseDetailForm.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TDBEdit.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A to-do dialog cut down to a title and a category list backed by todocat.txt.
class ListForm : public TBaseDetailForm {
public:
    // The category box is kept in a public field so that tests can reach it from inside the
    // running dialog.
    ListForm() {
        QFormLayout* rows = AddFormGroup(QStringLiteral("Task"));
        rows->addRow(QStringLiteral("Title:"),
                     new TDBEdit(DetailDataset, QStringLiteral("TO_TASKNAME")));
        category =
            new TDBComboBox(DetailDataset, QStringLiteral("TO_CATEGORY"), TDBComboBox::Editable);
        rows->addRow(QStringLiteral("Category:"), category);
    }
    TDBComboBox* category;

protected:
    QString GetKeyField() const override { return QStringLiteral("TO_PK"); }
    QString GetTableName() const override { return QStringLiteral("TODOLIST"); }
    void InitForm() override {
        TBaseDetailForm::InitForm();
        FFieldPrefix = QStringLiteral("TO");
        AddListFile(category, QStringLiteral("todocat.txt"));
    }
};

// Types into the box and leaves it, as the user would.
void enterAndLeave(QComboBox* box, const QString& text) {
    // Ctrl+A then Backspace empties the text first. Moving focus to BitBtn3 is the leaving that
    // makes the box take the value.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    box->window()->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->setFocus();
}

// Clicks BitBtn3, the dialog's Cancel button.
void cancel(QDialog& d) {
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn3")), Qt::LeftButton);
}

} // namespace

class TestDetailFormLists : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previous;

    static void write(const QByteArray& bytes) {
        QFile file(QStringLiteral("todocat.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray read() {
        QFile file(QStringLiteral("todocat.txt"));
        // A file that is missing or cannot be opened reads as "(missing)", so tests can compare
        // against that text.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        m_folder = std::make_unique<QTemporaryDir>();
        // The previous folder is kept so cleanup can return to it before the temporary folder is
        // deleted.
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder->path()));
    }

    void cleanup() {
        QDir::setCurrent(m_previous);
        m_folder.reset();
        m_program.reset();
    }

    // The file's values fill the box in order. A typed value joins the list on
    // leaving the box unless it is there in any letter case; the empty text joins
    // once. The changed list is written on close, also after Cancel.
    void typedValuesJoinTheList() {
        // The file lists beta before Alpha, but the box shows them sorted with Alpha first.
        write("beta\nAlpha\n");
        // ComboSize sets how many items the box shows at once.
        options->ComboSize = 5;
        MessageQueue boxes;
        boxes.answer(YesButton); // Cancel: discard the changes
        ModalQueue dialogs;
        ListForm form;
        dialogs.add([&form](QDialog& d) {
            TDBComboBox* box = form.category;
            QCOMPARE(box->items(), QStringList({"Alpha", "beta"}));
            QCOMPARE(box->maxVisibleItems(), 5);
            // ALPHA matches Alpha when case is ignored, so nothing is added.
            enterAndLeave(box, QStringLiteral("ALPHA"));
            QCOMPARE(box->items(), QStringList({"Alpha", "beta"}));
            enterAndLeave(box, QStringLiteral("gamma"));
            QCOMPARE(box->items(), QStringList({"Alpha", "beta", "gamma"}));
            // The empty text is entered twice but listed only once, sorted first.
            enterAndLeave(box, QString());
            enterAndLeave(box, QString());
            QCOMPARE(box->items(), QStringList({"", "Alpha", "beta", "gamma"}));
            cancel(d);
        });
        QVERIFY(!form.AddRecord());
        // The file is written as the sorted list, one value per line with LF endings, and the
        // empty value gives the leading empty line.
        QCOMPARE(read(), QByteArray("\nAlpha\nbeta\ngamma\n"));
    }

    void unchangedListIsNotWritten_data() {
        QTest::addColumn<QByteArray>("before");
        // An unchanged list is not rewritten, so the CRLF endings and unsorted order survive. With
        // no file, none is created.
        QTest::newRow("unsorted file") << QByteArray("b\r\na\r\n");
        QTest::newRow("no file") << QByteArray();
    }

    void unchangedListIsNotWritten() {
        QFETCH(QByteArray, before);
        if (!before.isEmpty())
            write(before);
        ModalQueue dialogs;
        // cancel matches the handler's signature, so it is queued directly.
        dialogs.add(cancel);
        ListForm form;
        QVERIFY(!form.AddRecord());
        QCOMPARE(read(), before.isEmpty() ? QByteArray("(missing)") : before);
    }

    void failedWriteIsReported() {
        QVERIFY(QDir().mkdir(QStringLiteral("todocat.txt")));
        MessageQueue boxes;
        boxes.answer(YesButton); // Cancel: discard the changes
        boxes.answer(OkButton);
        ModalQueue dialogs;
        ListForm form;
        dialogs.add([&form](QDialog& d) {
            enterAndLeave(form.category, QStringLiteral("Home"));
            cancel(d);
        });
        QVERIFY(!form.AddRecord());
        // Two boxes appear: the discard question, then an error naming the file.
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[1].kind, MessageKind::Error);
        QVERIFY(boxes.shown()[1].text.contains(QLatin1String("todocat.txt")));
    }
};

QTEST_MAIN(TestDetailFormLists)
#include "tst_detailformlists.moc"
