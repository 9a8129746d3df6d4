/*
 * Tests the list editor that loads and saves the plain-text files behind the program's pick lists,
 * one file per list type. init makes a temporary folder the current directory, so the bare file
 * names the tests write are the files the form loads and saves. cleanup puts the old directory
 * back. Buttons are pressed by object name, and message boxes are answered from a MessageQueue
 * filled in the order the boxes are expected.
 */
#include "support/ModalQueue.h"

#include "edit/TExpenseDetailForm.h"
#include "edit/TListEditForm.h"
#include "support/DialogDriver.h"
#include "support/FullDevice.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "widgets/TDBComboBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <memory>

namespace {

// A bare name lands in the current directory; a failed open fails the check inside the helper.
void write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as "(missing)", so a comparison shows that it was never
// written.
QByteArray read(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// An unknown type gives index -1, which the check catches before Load is pressed.
void load(QDialog& form, const QString& type) {
    auto* types = child<QComboBox>(form, "cbListType");
    types->setCurrentIndex(types->findText(type));
    QVERIFY(types->currentIndex() >= 0);
    press(form, "btnLoad");
}

QString editor(QDialog& form) {
    return child<QPlainTextEdit>(form, "ListEditor")->toPlainText();
}

void setEditor(QDialog& form, const QString& text) {
    child<QPlainTextEdit>(form, "ListEditor")->setPlainText(text);
}

} // namespace

class TestListEditForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    std::unique_ptr<QTemporaryDir> m_folder;
    // The working directory from before the test, restored in cleanup.
    QString m_previous;

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        m_folder = std::make_unique<QTemporaryDir>();
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder->path()));
    }

    // The old directory comes back first, so the temporary folder is no longer current when it is
    // deleted.
    void cleanup() {
        QDir::setCurrent(m_previous);
        m_folder.reset();
        m_program.reset();
    }

    // Each list type loads its own file, its values sorted whatever their order there.
    void eachTypeLoadsItsFile() {
        const std::pair<const char*, const char*> types[] = {
            {"Expense Category", "expensecat.txt"}, {"Expense Type", "exptype.txt"},
            {"Payment Type", "expaytype.txt"},      {"Project Status", "status.txt"},
            {"To Do Category", "todocat.txt"},      {"To Do Status", "todostatus.txt"}};
        // Each file holds its own name, so a type that loaded another type's file would show the
        // wrong names. For exptype.txt the lines exptype.txt, b exptype.txt and A load as A, b
        // exptype.txt, exptype.txt: sorted, with CRLF turned into plain newlines and no trailing
        // empty line.
        for (const auto& [type, file] : types)
            write(QLatin1String(file),
                  QByteArray(file) + "\r\nb " + QByteArray(file) + "\r\nA\r\n");
        TListEditForm form;
        QStringList items;
        for (int i = 0; i < child<QComboBox>(form, "cbListType")->count(); ++i)
            items << child<QComboBox>(form, "cbListType")->itemText(i);
        // Exactly the six listed types, no more.
        QCOMPARE(items.size(), 6);
        for (const auto& [type, file] : types) {
            QVERIFY(items.contains(QLatin1String(type)));
            load(form, QLatin1String(type));
            QCOMPARE(editor(form), QStringLiteral("A\nb %1\n%1").arg(QLatin1String(file)));
        }
    }

    // A new installation's expense lists show their common values, which
    // Save makes the list's file; a list that has a file shows only its own.
    void expenseListsStartWithDefaults() {
        write(QStringLiteral("exptype.txt"), "Barter\n");
        TListEditForm form;
        load(form, QStringLiteral("Expense Type"));
        // A list with its own file shows just that file, without defaults.
        QCOMPARE(editor(form), QStringLiteral("Barter"));
        load(form, QStringLiteral("Expense Category"));
        // Expense Category has no file yet, so it shows the defaults, Travel among them.
        QVERIFY2(editor(form).split(u'\n').contains(QStringLiteral("Travel")),
                 qPrintable(editor(form)));
        setEditor(form, editor(form) + QStringLiteral("\nPostage"));
        press(form, "btnSave");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QByteArray saved = read(QStringLiteral("expensecat.txt"));
        // The saved file has Travel on an inner line and ends with a newline after the added
        // Postage.
        QVERIFY2(saved.contains("\nTravel\n") && saved.endsWith("\nPostage\n"), saved.constData());
    }

    // Saved as typed (blank lines and repeats too), and the next dialog that
    // uses the list offers the new values.
    void savedListReachesTheDialogs() {
        write(QStringLiteral("expaytype.txt"), "Cash\n");
        TListEditForm form;
        load(form, QStringLiteral("Payment Type"));
        setEditor(form, QStringLiteral("Voucher\nCash\n\nCash\nCheque\n"));
        press(form, "btnSave");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Byte for byte as typed: the blank line and both Cash lines stay.
        QCOMPARE(read(QStringLiteral("expaytype.txt")),
                 QByteArray("Voucher\nCash\n\nCash\nCheque\n"));

        MessageQueue boxes;
        ModalQueue modals;
        // The expense dialog built after the save offers Voucher; BitBtn3 closes it unsaved, so
        // AddRecord returns false.
        modals.add([](QDialog& d) {
            QVERIFY(
                child<TDBComboBox>(d, "cbExpPayType")->items().contains(QStringLiteral("Voucher")));
            press(d, "BitBtn3");
        });
        TExpenseDetailForm expense;
        QVERIFY(!expense.AddRecord());
    }

    // A list with no file yet keeps the text in the editor, and Save writes it
    // to the new file; the status bar stays empty. Save before any Load writes nothing.
    void missingFileKeepsTheText() {
        write(QStringLiteral("status.txt"), "OPEN\n");
        TListEditForm form;
        MessageQueue boxes;
        boxes.answer(OkButton);
        setEditor(form, QStringLiteral("Stray"));
        // Save with no list loaded shows a warning and does not accept the dialog.
        press(form, "btnSave");
        QCOMPARE(boxes.shown().first().kind, MessageKind::Warning);
        QCOMPARE(form.result(), 0);

        load(form, QStringLiteral("Project Status"));
        // To Do Status has no file, so the text loaded for Project Status stays in the editor.
        load(form, QStringLiteral("To Do Status"));
        QCOMPARE(editor(form), QStringLiteral("OPEN"));
        QVERIFY(child<QStatusBar>(form, "StatusBar1")->currentMessage().isEmpty());
        press(form, "btnSave");
        QCOMPARE(read(QStringLiteral("todostatus.txt")), QByteArray("OPEN\n"));
        QCOMPARE(read(QStringLiteral("status.txt")), QByteArray("OPEN\n"));
    }

    // Cancel and Reset always ask; No leaves everything as it was; the close
    // box asks nothing and writes nothing.
    void cancelResetAndCloseBox() {
        write(QStringLiteral("todocat.txt"), "Home\n");
        TListEditForm form;
        form.show();
        load(form, QStringLiteral("To Do Category"));
        MessageQueue boxes;
        boxes.answer(NoAnswerButton); // Cancel, unchanged list: stay
        boxes.answer(NoAnswerButton); // Reset: keep the edit
        boxes.answer(YesButton);      // Reset: undo
        press(form, "btnCancel");
        QVERIFY(form.isVisible());
        setEditor(form, QStringLiteral("Work"));
        // The first Reset is declined and the edit stays; the second is accepted and Home comes
        // back from the file.
        press(form, "btnReset");
        QCOMPARE(editor(form), QStringLiteral("Work"));
        press(form, "btnReset");
        QCOMPARE(editor(form), QStringLiteral("Home"));
        QCOMPARE(boxes.texts().first(),
                 QStringLiteral("Changes have been made to the list. Do you wish to cancel them?"));
        QCOMPARE(boxes.texts().last(),
                 QStringLiteral("Changes have been made to the list. Do you wish to undo them?"));

        setEditor(form, QStringLiteral("Work"));
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(read(QStringLiteral("todocat.txt")), QByteArray("Home\n"));
    }

    // A full disk: the reason is shown, the dialog stays open with the text
    // typed, and the file keeps what it had.
    void failedSaveLosesNothing() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        QVERIFY(QDir::setCurrent(device.path()));
        // The callback runs once per version. For version 1 the save returns an empty string. For
        // version 2 the expected error box is answered with Ok, and the callback returns either a
        // failure description or the text of the first shown message for the device to check.
        device.checkSaveKeepsOldFile(
            device.path() + QStringLiteral("exptype.txt"), [](int version) {
                TListEditForm form;
                load(form, QStringLiteral("Expense Type"));
                const QString typed = QStringLiteral("Travel %1").arg(version);
                setEditor(form, typed);
                MessageQueue boxes;
                if (version == 2)
                    boxes.answer(OkButton);
                press(form, "btnSave");
                if (version == 1)
                    return QString();
                if (form.result() != 0 || editor(form) != typed)
                    return QStringLiteral("the dialog closed or lost the text");
                return boxes.shown().value(0).text;
            });
        // Back to the test folder, so the directory that cleanup leaves is no longer the device's
        // path.
        QVERIFY(QDir::setCurrent(m_folder->path()));
    }
};

QTEST_MAIN(TestListEditForm)
#include "tst_listeditform.moc"
