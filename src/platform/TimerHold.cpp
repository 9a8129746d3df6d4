#include "platform/TimerHold.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

TimerHold::TimerHold(QTimer* timer) : m_timer(timer) {
    if (m_timer)
        m_timer->installEventFilter(this);
}

TimerHold::~TimerHold() {
    if (!m_timer)
        return;
    m_timer->removeEventFilter(this);
    if (m_due && m_timer->isActive()) {
        QTimerEvent tick(m_timer->timerId());
        QCoreApplication::sendEvent(m_timer, &tick);
    }
}

bool TimerHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_timer && event->type() == QEvent::Timer) {
        m_due = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
