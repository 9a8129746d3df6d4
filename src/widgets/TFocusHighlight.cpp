#include "widgets/TFocusHighlight.h"

#include <QEvent>
#include <QWidget>

TFocusHighlight::TFocusHighlight(QWidget* control) : QObject(control), m_control(control) {
    control->installEventFilter(this);
}

// The control's own colours are taken once on the way in: a second focus-in
// (the window activated again) must not take the highlight for them.
bool TFocusHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control && event->type() == QEvent::FocusIn && !m_highlighted) {
        m_normal = m_control->palette();
        QPalette focused = m_normal;
        focused.setColor(QPalette::Base, focused.color(QPalette::ToolTipBase));
        focused.setColor(QPalette::Text, focused.color(QPalette::ToolTipText));
        m_control->setPalette(focused);
        m_highlighted = true;
    } else if (watched == m_control && event->type() == QEvent::FocusOut && m_highlighted) {
        m_control->setPalette(m_normal);
        m_highlighted = false;
    }
    return QObject::eventFilter(watched, event);
}
