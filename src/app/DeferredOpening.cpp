#include "app/DeferredOpening.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Long enough for any first paint, short enough not to be noticed.
constexpr int unpaintedLimitMs = 500;

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

DeferredOpening::DeferredOpening(QWidget& window, std::function<void()> open)
    : m_window(window), m_open(std::move(open)) {
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(unpaintedLimitMs, this, &DeferredOpening::Open);
}

bool DeferredOpening::eventFilter(QObject* watched, QEvent* event) {
    if (m_done)
        return false;
    // The paint ends before the opening starts: it runs from the event loop.
    if (watched == &m_window && event->type() == QEvent::Paint && !m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, this, &DeferredOpening::Open);
    }
    return IsInputForWindow(watched, event);
}

// The window's own widgets and commands; the dialogs of the opening take input.
bool DeferredOpening::IsInputForWindow(QObject* watched, const QEvent* event) const {
    if (!IsInput(event->type()))
        return false;
    QObject* owner = watched;
    while (owner && !owner->isWidgetType())
        owner = owner->parent();
    return owner && static_cast<QWidget*>(owner)->window() == &m_window;
}

void DeferredOpening::Open() {
    if (m_done || !m_open)
        return;
    const std::function<void()> open = std::exchange(m_open, nullptr);
    open();
    m_done = true;
    QCoreApplication::instance()->removeEventFilter(this);
}
