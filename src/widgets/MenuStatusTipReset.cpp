#include "widgets/MenuStatusTipReset.h"

#include <QCoreApplication>
#include <QMenu>
#include <QStatusTipEvent>

bool MenuStatusTipReset::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->parentWidget()) {
            // Sent to what the menu belongs to, it reaches that window's status bar.
            QStatusTipEvent empty{QString()};
            QCoreApplication::sendEvent(menu->parentWidget(), &empty);
        }
    }
    return QObject::eventFilter(watched, event);
}
