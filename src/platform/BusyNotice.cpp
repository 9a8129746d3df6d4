#include "platform/BusyNotice.h"

#include <utility>

namespace {

BusyNotice::Handler& currentHandler() {
    static BusyNotice::Handler handler = [](const QString&) { return std::function<void()>(); };
    return handler;
}

} // namespace

BusyNotice::BusyNotice(const QString& text) : m_hide(currentHandler()(text)) {}

BusyNotice::~BusyNotice() {
    if (m_hide)
        m_hide();
}

BusyNotice::Handler BusyNotice::SetHandler(Handler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}
