/*
 * Checks the pop-up memo editor alone and through the category form's EditMemoText. It covers the
 * caption built from an optional title, a window whose designed size becomes its minimum, and the
 * text handed back on OK or Cancel. A ModalQueue handler queued before the call drives the modal
 * editor: it types a plus at the end of the shown text and presses one of two buttons.
 */
#include "support/ModalQueue.h"

#include "edit/TCategoryDetailForm.h"
#include "edit/TPopupEditForm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestPopupEditForm : public QObject {
    Q_OBJECT

private slots:
    void captionsAndMinimumSize() {
        TPopupEditForm plain;
        QCOMPARE(plain.windowTitle(), QStringLiteral("Edit Note"));
        TPopupEditForm titled(QStringLiteral("Notes"));
        QCOMPARE(titled.windowTitle(), QStringLiteral("Edit Notes"));
        titled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&titled));
        // Once shown, the laid-out size is the design size, and a smaller resize must leave it
        // unchanged.
        const QSize design = titled.size();
        titled.resize(200, 100);
        QCOMPARE(titled.size(), design);
        QCOMPARE(titled.minimumSize(), design);
    }

    void editMemoText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shownFirst");
        QTest::addColumn<QString>("result");
        QTest::newRow("OK gives the edited text") << "Line 1" << true << "Line 1"
                                                  << "Line 1+";
        // Blank-only text is shown as empty, so OK returns just the typed plus.
        QTest::newRow("blanks start empty") << "   " << true << ""
                                            << "+";
        // Cancel drops the typed plus and returns the text exactly as passed in.
        QTest::newRow("Cancel gives the text back") << "Line 1" << false << "Line 1"
                                                    << "Line 1";
    }

    // The editor's caption names the title; it starts empty for a blank text.
    void editMemoText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, shownFirst);
        QFETCH(QString, result);
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit ProjectDescription"));
            auto* notes = d.findChild<QPlainTextEdit*>(QStringLiteral("Notes"));
            QCOMPARE(notes->toPlainText(), shownFirst);
            notes->moveCursor(QTextCursor::End);
            QTest::keyClicks(notes, QStringLiteral("+"));
            // BitBtn1 accepts and BitBtn2 cancels, as the row's ok column chooses.
            QTest::mouseClick(d.findChild<QPushButton*>(ok ? QStringLiteral("BitBtn1")
                                                           : QStringLiteral("BitBtn2")),
                              Qt::LeftButton);
        });
        TCategoryDetailForm form;
        QCOMPARE(form.EditMemoText(QStringLiteral("ProjectDescription"), text), result);
    }
};

QTEST_MAIN(TestPopupEditForm)
#include "tst_popupeditform.moc"
