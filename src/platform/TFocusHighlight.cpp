#include "platform/TFocusHighlight.h"

#include <QEvent>
#include <QWidget>

TFocusHighlight::TFocusHighlight(QWidget* control)
    : QObject(control), m_control(control), m_normal(control->palette()) {
    control->installEventFilter(this);
}

bool TFocusHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control && event->type() == QEvent::FocusIn) {
        m_normal = m_control->palette();
        QPalette focused = m_normal;
        focused.setColor(QPalette::Base, focused.color(QPalette::ToolTipBase));
        focused.setColor(QPalette::Text, focused.color(QPalette::ToolTipText));
        m_control->setPalette(focused);
    } else if (watched == m_control && event->type() == QEvent::FocusOut) {
        m_control->setPalette(m_normal);
    }
    return QObject::eventFilter(watched, event);
}
