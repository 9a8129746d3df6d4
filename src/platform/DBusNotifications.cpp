#include "platform/DBusNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace {

const QString NotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString NotifyPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotifyInterface = QStringLiteral("org.freedesktop.Notifications");
// A service that does not answer soon is not waited for: the timer must not hang.
constexpr int NotifyCallTimeout = 500;

QDBusMessage callNotifications(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(NotifyService, NotifyPath, NotifyInterface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, NotifyCallTimeout);
}

} // namespace

DBusNotifications& DBusNotifications::instance() {
    static DBusNotifications notifications;
    return notifications;
}

DBusNotifications::DBusNotifications() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(NotifyService, NotifyPath, NotifyInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(NotifyService, NotifyPath, NotifyInterface, QStringLiteral("NotificationClosed"),
                this, SLOT(notificationClosed(uint, uint)));
}

bool DBusNotifications::available() const {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(NotifyService).value();
}

bool DBusNotifications::actionsShown() const {
    const QDBusMessage reply = callNotifications(QStringLiteral("GetCapabilities"));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toStringList().contains(QStringLiteral("actions"));
}

bool DBusNotifications::show(const DesktopNotice& notice,
                             const DesktopNotices::ActionHandler& onAction) {
    QStringList actions;
    if (onAction && actionsShown()) {
        for (const DesktopNotice::Action& action : notice.actions)
            actions << action.key << action.label;
    }
    const QDBusMessage reply = callNotifications(
        QStringLiteral("Notify"),
        {QStringLiteral("Quorvane Time Tracker Pro"), uint(0), QStringLiteral("appointment-soon"),
         notice.title, notice.text, actions,
         QVariantMap{{QStringLiteral("category"), QStringLiteral("presence")}}, int(-1)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    if (!actions.isEmpty())
        m_handlers.insert(reply.arguments().constFirst().toUInt(), onAction);
    return true;
}

void DBusNotifications::actionInvoked(uint id, const QString& key) {
    if (const DesktopNotices::ActionHandler handler = m_handlers.value(id))
        handler(key);
}

void DBusNotifications::notificationClosed(uint id, uint) {
    m_handlers.remove(id);
}
