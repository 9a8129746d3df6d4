/*
 * Keeps one error label per control in m_marks, created in the control's parent so it sits among
 * the control's siblings. SetError creates or updates the mark and installs an event filter that
 * repositions it on move, resize, show and hide. An empty message, ClearErrors, or the control's
 * destruction goes through forget, which deletes the mark and removes the filter and connections.
 */
#include "widgets/TErrorProvider.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// A red disc with a white exclamation mark, drawn at the screen's pixel density.
QPixmap errorIcon(qreal ratio) {
    // The pixmap has MarkSize times ratio physical pixels but is painted in MarkSize logical
    // units, for example 32 x 32 pixels at ratio 2.
    const int size = TErrorProvider::MarkSize;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9c, 0x1c, 0x1c), 1));
    p.setBrush(QColor(0xd9, 0x30, 0x25));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(size / 2.0 - 1.25, 3.5, 2.5, 6.5), 1, 1);
    p.drawEllipse(QRectF(size / 2.0 - 1.4, 11, 2.8, 2.8));
    return pixmap;
}

} // namespace

void TErrorProvider::SetError(QWidget* control, const QString& message) {
    if (!control)
        return;
    if (message.isEmpty()) {
        forget(control);
        return;
    }
    QLabel* mark = m_marks.value(control);
    if (!mark) {
        mark = new QLabel(control->parentWidget());
        mark->setObjectName(control->objectName() + QLatin1String("ErrorMark"));
        mark->setPixmap(errorIcon(control->devicePixelRatioF()));
        mark->setFixedSize(MarkSize, MarkSize);
        m_marks.insert(control, mark);
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, &TErrorProvider::forget);
    }
    mark->setToolTip(message);
    mark->setAccessibleName(message);
    place(control);
}

void TErrorProvider::ClearErrors() {
    // The loop runs over a copy of the keys, because each SetError with an empty message removes
    // an entry from m_marks.
    const QList<QObject*> controls = m_marks.keys();
    for (QObject* control : controls)
        SetError(qobject_cast<QWidget*>(control), QString());
}

QString TErrorProvider::Error(QWidget* control) const {
    const QLabel* mark = m_marks.value(control);
    return mark ? mark->toolTip() : QString();
}

void TErrorProvider::forget(QObject* control) {
    if (!m_marks.contains(control))
        return;
    delete m_marks.take(control);
    control->removeEventFilter(this);
    disconnect(control, nullptr, this, nullptr);
}

void TErrorProvider::place(QWidget* control) {
    QLabel* mark = m_marks.value(control);
    if (!mark)
        return;
    const QRect r = control->geometry();
    // Example: a control at x 10 with width 100 has right() 109, so the mark sits at x 114; for a
    // control 24 high it sits (24 - 16) / 2 = 4 pixels below the top.
    mark->move(r.right() + 1 + MarkGap, r.top() + (r.height() - MarkSize) / 2);
    // The mark follows the control's own shown or hidden state within their shared parent, not
    // whether the window is on screen.
    mark->setVisible(control->isVisibleTo(control->parentWidget()));
    mark->raise();
}

bool TErrorProvider::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
