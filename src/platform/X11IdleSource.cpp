#include "platform/X11IdleSource.h"

// Xlib's macros (None, Bool, Status) must come after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

std::unique_ptr<X11IdleSource> X11IdleSource::Open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int event = 0;
    int error = 0;
    if (!XScreenSaverQueryExtension(display, &event, &error)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11IdleSource>(new X11IdleSource(display));
}

X11IdleSource::X11IdleSource(_XDisplay* display) : m_display(display) {}

X11IdleSource::~X11IdleSource() {
    XCloseDisplay(m_display);
}

std::optional<qint64> X11IdleSource::idleMSecs() {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return std::nullopt;
    std::optional<qint64> idle;
    if (XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), info))
        idle = qint64(info->idle);
    XFree(info);
    return idle;
}

QString X11IdleSource::name() const {
    return QStringLiteral("the X11 screen saver extension");
}
