#include "app/DeferredOpening.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The window shows before its data opens; nothing typed or clicked in it may
// reach a page before then, while dialogs of the opening itself take input.
class TestDeferredOpening : public QObject {
    Q_OBJECT

private slots:
    void opensAfterTheFirstPaintAndHoldsInputUntilThen() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(edit);
        auto* command = new QAction(&window);
        command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        window.addAction(command);
        QSignalSpy triggered(command, &QAction::triggered);

        QString typedDuringOpening;
        bool opened = false;
        DeferredOpening opening(window, [&] {
            // A dialog of the opening is a window of its own: it takes keys.
            QLineEdit dialog;
            dialog.show();
            QTest::keyClicks(&dialog, QStringLiteral("ok"));
            typedDuringOpening = dialog.text();
            QTest::keyClicks(edit, QStringLiteral("held"));
            QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
            opened = true;
        });
        window.show();
        QVERIFY(!opened);
        QTRY_VERIFY(opened);
        QCOMPARE(typedDuringOpening, QStringLiteral("ok"));
        QCOMPARE(edit->text(), QString());
        QCOMPARE(triggered.count(), 0);

        QTest::keyClicks(edit, QStringLiteral("free"));
        QCOMPARE(edit->text(), QStringLiteral("free"));
    }

    void opensAWindowThatIsNeverPainted() {
        QWidget window;
        bool opened = false;
        DeferredOpening opening(window, [&] { opened = true; });
        QTRY_VERIFY_WITH_TIMEOUT(opened, 2000);
    }
};

QTEST_MAIN(TestDeferredOpening)
#include "tst_deferredopening.moc"
