#include "widgets/KeyboardAccess.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

void SetShortcut(QAction* action, const QKeySequence& keys) {
    action->setShortcut(keys);
    QString tip = action->toolTip();
    if (tip.isEmpty())
        tip = QString(action->text()).remove(QLatin1Char('&'));
    action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText)));
}

void MakeTabReachable(QToolBar* bar) {
    for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setFocusPolicy(Qt::TabFocus);
}
