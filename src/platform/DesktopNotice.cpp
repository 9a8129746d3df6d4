#include "platform/DesktopNotice.h"

#include "platform/DBusNotifications.h"

#include <utility>

namespace DesktopNotices {

namespace {

Handler& replacement() {
    static Handler handler;
    return handler;
}

Handler& fallback() {
    static Handler handler;
    return handler;
}

} // namespace

void Show(const DesktopNotice& notice, const ActionHandler& onAction) {
    if (replacement()) {
        replacement()(notice, onAction);
        return;
    }
    DBusNotifications& bus = DBusNotifications::instance();
    if (bus.available() && bus.show(notice, onAction))
        return;
    if (fallback())
        fallback()(notice, onAction);
}

void SetFallback(Handler handler) {
    fallback() = std::move(handler);
}

Handler SetHandler(Handler handler) {
    return std::exchange(replacement(), std::move(handler));
}

} // namespace DesktopNotices
