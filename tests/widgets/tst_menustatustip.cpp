/*
 * Checks that a status-bar help text set by a menu item is gone once the menu closes. The test
 * runs once with Escape and once with Return. A MenuStatusTipReset is installed as an
 * application-wide event filter before the window and the menu exist. The test then shows the
 * item's status tip, closes the menu with the given key and expects an empty status bar.
 */
#include "widgets/MenuStatusTipReset.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

// The command help of a menu's last item goes from the status bar when the
// menu closes, however it was closed.
class TestMenuStatusTip : public QObject {
    Q_OBJECT

private slots:
    void helpGoesWhenTheMenuCloses_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("closed with Escape") << false;
        QTest::newRow("an item chosen with Return") << true;
    }
    void helpGoesWhenTheMenuCloses() {
        QFETCH(bool, chosen);
        MenuStatusTipReset reset;
        // Installed on the application object, the filter sees events sent to every object,
        // including the menu.
        qApp->installEventFilter(&reset);
        QMainWindow window;
        window.setCentralWidget(new QWidget);
        // Called only so that the main window creates its status bar before any text is shown in
        // it.
        window.statusBar();
        // The menu is a child of the central widget, so it is destroyed with the window.
        QMenu* menu = new QMenu(window.centralWidget());
        QAction* exportAction = menu->addAction(QStringLiteral("Export"));
        exportAction->setStatusTip(QStringLiteral("Export the contents of the list."));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        menu->popup(window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // As the pointer resting on the item shows it.
        menu->setActiveAction(exportAction);
        // Sends the status tip from the central widget up to the main window, which shows it in
        // its status bar.
        exportAction->showStatusText(window.centralWidget());
        QTRY_COMPARE(window.statusBar()->currentMessage(),
                     QStringLiteral("Export the contents of the list."));
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
        // Polls with the event loop running, since the menu may close after the key event has been
        // delivered.
        QTRY_VERIFY(!menu->isVisible());
        // A plain compare: the help text has to be gone by the time the menu is hidden.
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }
};

QTEST_MAIN(TestMenuStatusTip)
#include "tst_menustatustip.moc"
