#include "timer/MinimizeNotifier.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

MinimizeNotifier& MinimizeNotifier::instance() {
    static MinimizeNotifier notifier;
    return notifier;
}

void MinimizeNotifier::add(QObject* receiver, Handler minimized, Handler restored) {
    if (!m_watching) {
        QCoreApplication::instance()->installEventFilter(this);
        m_watching = true;
    }
    remove(receiver);
    m_receivers << Receiver{receiver, std::move(minimized), std::move(restored)};
}

// Receivers already destroyed go too; the pointer guard has forgotten them.
void MinimizeNotifier::remove(QObject* receiver) {
    m_receivers.removeIf(
        [receiver](const Receiver& r) { return r.object.isNull() || r.object == receiver; });
}

// The program counts as minimised when one of its ordinary windows is: the
// main window, or a page shown on its own. Dialogs and tool windows do not count.
bool MinimizeNotifier::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
        return false;
    const auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowType() != Qt::Window)
        return false;
    const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool is = window->windowState() & Qt::WindowMinimized;
    remove(nullptr);
    if (was == is || m_receivers.isEmpty())
        return false;
    const Handler handler = is ? m_receivers.last().minimized : m_receivers.last().restored;
    handler();
    return false;
}
