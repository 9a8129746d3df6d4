#include "platform/IdleSource.h"

#include "platform/DBusIdleSource.h"
#include "platform/X11IdleSource.h"

#include <QGuiApplication>

namespace {

class NoIdleSource : public IdleSource {
public:
    std::optional<qint64> idleMSecs() override { return std::nullopt; }
    QString name() const override { return QString(); }
};

std::unique_ptr<IdleSource>& current() {
    static std::unique_ptr<IdleSource> source;
    return source;
}

bool answers(IdleSource& source) {
    return source.idleMSecs().has_value();
}

// The X server tells only about input to X programs: under Wayland (the
// program perhaps an X client of XWayland) the desktop's own interfaces come
// first. A program without a desktop (the offscreen platform) reads none.
std::unique_ptr<IdleSource> findDesktopIdle() {
    const QString platform = QGuiApplication::platformName();
    const bool wayland =
        platform.startsWith(QLatin1String("wayland")) || qgetenv("XDG_SESSION_TYPE") == "wayland";
    std::unique_ptr<IdleSource> x11;
    if (platform == QLatin1String("xcb")) {
        x11 = X11IdleSource::Open();
        if (x11 && !wayland && answers(*x11))
            return x11;
    }
    if (wayland || x11) {
        for (const auto* bus :
             {&DBusIdleSource::GnomeIdleMonitor, &DBusIdleSource::FreedesktopScreenSaver}) {
            auto source = std::make_unique<DBusIdleSource>(*bus);
            if (answers(*source))
                return source;
        }
    }
    if (x11 && answers(*x11))
        return x11;
    return std::make_unique<NoIdleSource>();
}

} // namespace

IdleSource& DesktopIdle() {
    if (!current())
        current() = findDesktopIdle();
    return *current();
}

void SetDesktopIdle(std::unique_ptr<IdleSource> source) {
    current() = std::move(source);
}
