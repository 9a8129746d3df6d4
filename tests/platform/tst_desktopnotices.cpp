/*
 * Starts a private D-Bus daemon, exports a NotificationServer on a connection of its own to that
 * bus, and checks that DesktopNotices::Show sends a notice to it and passes an ActionInvoked
 * signal back to the caller's handler. The server object is moved into m_serverThread, so its
 * slots run on another thread and not on the test thread that waits for the reply. initTestCase
 * must set the bus address before init creates the server, which happens once on the first test.
 * withoutAServiceTheFallbackTells unregisters the service, so it depends on running last. cleanup
 * clears the fallback after each test.
 */
#include "platform/DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace {

// Service is also used as the interface of the ActionInvoked signal the test sends.
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

// A notification service of the test's own on a bus of its own: it keeps
// what it was asked to show and says which actions it can show.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Each data row overwrites this, so GetCapabilities reports "actions" only when the row lists
    // it.
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    QStringList shown; // summary, body, then the actions' keys and labels, each notice
    // Id of the latest notice. Notify pre-increments it, so the first notice gets 1, and the test
    // addresses ActionInvoked to it.
    uint last = 0;

public slots:
    QStringList GetCapabilities() { return capabilities; }
    // Only summary, body and the flat key/label list are recorded, joined by '|', e.g. "No timer
    // is running|For 15 minutes.|start|Start the last project|week|Open the Week"; the other
    // arguments are ignored.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        shown << (QStringList{summary, body} + actions).join(QLatin1Char('|'));
        return ++last;
    }
};

// Notices reach the desktop's notification service, with their actions where
// it shows them and the person's choice coming back; with no service they go
// to the fallback. Nothing is modal.
class TestDesktopNotices : public QObject {
    Q_OBJECT

    QProcess m_bus;
    // The address dbus-daemon printed. It is also exported as DBUS_SESSION_BUS_ADDRESS, so the
    // session bus used by the code under test is this daemon.
    QString m_address;
    QThread m_serverThread;
    NotificationServer* m_server = nullptr;
    // A named but unconnected placeholder; startServer replaces it with a real connection.
    QDBusConnection m_serverBus{QStringLiteral("unset")};

    // QVERIFY inside this helper returns only from the helper, so init goes on even after a failed
    // check here.
    void startServer() {
        m_server = new NotificationServer;
        m_server->moveToThread(&m_serverThread);
        // A separate named connection owns the service, distinct from the session-bus connection
        // DesktopNotices uses.
        m_serverBus = QDBusConnection::connectToBus(m_address, QStringLiteral("server"));
        QVERIFY(m_serverBus.isConnected());
        QVERIFY(m_serverBus.registerObject(Path, m_server, QDBusConnection::ExportAllSlots));
        QVERIFY(m_serverBus.registerService(Service));
    }

private slots:
    void initTestCase() {
        // --print-address=1 makes the daemon write its address on stdout, which is read as one
        // line once it is ready, waiting up to 5 s.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed");
        QVERIFY(m_bus.waitForReadyRead(5000));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        // Only the thread starts here; the server object is created later in init.
        m_serverThread.start();
    }

    void cleanupTestCase() {
        // The thread is stopped before the server that lives in it is deleted, and the daemon is
        // killed last.
        m_serverThread.quit();
        m_serverThread.wait();
        delete m_server;
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void init() {
        if (!m_server)
            startServer();
    }

    // Resetting the fallback drops lambdas that captured locals of the finished test, such as
    // fallbacks or fallen.
    void cleanup() { DesktopNotices::SetFallback({}); }

    void aNoticeGoesToTheServiceWithItsActions_data() {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a service that shows actions")
            << QStringList{"body", "actions"}
            << "No timer is running|For 15 minutes.|start|Start the last project|week|Open the "
               "Week";
        QTest::newRow("a service without actions")
            << QStringList{"body"} << "No timer is running|For 15 minutes.";
    }

    void aNoticeGoesToTheServiceWithItsActions() {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, expected);
        // Set before Show, so the row without "actions" expects a notice with no key/label pairs.
        m_server->capabilities = capabilities;
        m_server->shown.clear();
        int fallbacks = 0;
        DesktopNotices::SetFallback(
            [&fallbacks](const DesktopNotice&, const DesktopNotices::ActionHandler&) {
                ++fallbacks;
            });
        QString chosen;
        DesktopNotices::Show({QStringLiteral("No timer is running"),
                              QStringLiteral("For 15 minutes."),
                              {{QStringLiteral("start"), QStringLiteral("Start the last project")},
                               {QStringLiteral("week"), QStringLiteral("Open the Week")}}},
                             [&chosen](const QString& key) { chosen = key; });
        // Compared right after Show with no wait, so the Notify call must have completed before
        // Show returned.
        QCOMPARE(m_server->shown, QStringList{expected});
        QCOMPARE(fallbacks, 0);
        // The person presses a button of the notice.
        QDBusMessage pressed =
            QDBusMessage::createSignal(Path, Service, QStringLiteral("ActionInvoked"));
        // ActionInvoked carries the notice id and the pressed key; using last ties it to the
        // notice just shown.
        pressed << m_server->last << QStringLiteral("start");
        QVERIFY(m_serverBus.send(pressed));
        // Without actions, a 100 ms wait gives a wrongly delivered signal time to arrive, and
        // chosen must then still be empty.
        if (capabilities.contains(QStringLiteral("actions")))
            QTRY_COMPARE(chosen, QStringLiteral("start"));
        else
            QTest::qWait(100);
        QCOMPARE(chosen, capabilities.contains(QStringLiteral("actions")) ? QStringLiteral("start")
                                                                          : QString());
    }

    // Run last: the service goes away.
    void withoutAServiceTheFallbackTells() {
        QVERIFY(m_serverBus.unregisterService(Service));
        // Polls the daemon until the name is gone, so Show then finds no owner of the service.
        QTRY_VERIFY(
            !QDBusConnection::sessionBus().interface()->isServiceRegistered(Service).value());
        QStringList fallen;
        DesktopNotices::SetFallback(
            [&fallen](const DesktopNotice& notice, const DesktopNotices::ActionHandler&) {
                fallen << notice.title + QLatin1Char('|') + notice.text;
            });
        // A notice without actions and without a handler argument.
        DesktopNotices::Show({QStringLiteral("Budget"), QStringLiteral("80 %"), {}});
        QCOMPARE(fallen, QStringList{"Budget|80 %"});
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotices)
#include "tst_desktopnotices.moc"
