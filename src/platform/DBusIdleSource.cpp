#include "platform/DBusIdleSource.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {
// A desktop that does not answer soon is not asked to: the timer must not hang.
constexpr int CallTimeout = 500;
} // namespace

const DBusIdleSource::Interface DBusIdleSource::GnomeIdleMonitor{
    "org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
    "org.gnome.Mutter.IdleMonitor", "GetIdletime", "GNOME's idle monitor"};
const DBusIdleSource::Interface DBusIdleSource::FreedesktopScreenSaver{
    "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
    "GetSessionIdleTime", "the desktop's screen saver service"};

DBusIdleSource::DBusIdleSource(const Interface& interface) : m_interface(interface) {}

std::optional<qint64> DBusIdleSource::idleMSecs() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(m_interface.service), QLatin1String(m_interface.path),
        QLatin1String(m_interface.interface), QLatin1String(m_interface.method));
    const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong idle = reply.arguments().constFirst().toULongLong(&ok);
    return ok ? std::optional<qint64>(qint64(idle)) : std::nullopt;
}

QString DBusIdleSource::name() const {
    return QLatin1String(m_interface.name);
}
