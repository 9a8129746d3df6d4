#include "platform/BusyNotice.h"

#include <QList>

#include <utility>

namespace {

BusyNotice::Handler& currentHandler() {
    static BusyNotice::Handler handler = [](const QString&) { return std::function<void()>(); };
    return handler;
}

QList<BusyNotice*>& living() {
    static QList<BusyNotice*> notices;
    return notices;
}

} // namespace

BusyNotice::BusyNotice(const QString& text) : m_text(text) {
    if (!living().isEmpty())
        living().constLast()->hide();
    show();
    living() << this;
}

BusyNotice::~BusyNotice() {
    hide();
    living().removeOne(this);
    if (!living().isEmpty())
        living().constLast()->show();
}

void BusyNotice::show() {
    m_hide = currentHandler()(m_text);
}

void BusyNotice::hide() {
    if (const std::function<void()> hideIt = std::exchange(m_hide, {}))
        hideIt();
}

BusyNotice::Handler BusyNotice::SetHandler(Handler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}
