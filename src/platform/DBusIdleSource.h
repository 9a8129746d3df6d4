#pragma once

#include "platform/IdleSource.h"

// The idle time a desktop offers on the session bus, where X11 does not tell
// it (Wayland): GNOME's idle monitor or the freedesktop screen saver (KDE).
class DBusIdleSource : public IdleSource {
public:
    struct Interface {
        const char* service;
        const char* path;
        const char* interface;
        const char* method; // answers the idle time in milliseconds
        const char* name;
    };
    static const Interface GnomeIdleMonitor;
    static const Interface FreedesktopScreenSaver;

    explicit DBusIdleSource(const Interface& interface);

    std::optional<qint64> idleMSecs() override;
    QString name() const override;

private:
    Interface m_interface;
};
