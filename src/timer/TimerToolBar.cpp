#include "timer/TimerToolBar.h"

#include "widgets/KeyboardAccess.h"

#include <QAction>

TimerToolBar::TimerToolBar(const Commands& commands, QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("JvToolBar1"));
    setAccessibleName(QStringLiteral("Timer commands"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(24, 24));
    addActions({commands.start, commands.stop});
    addSeparator();
    addActions({commands.pause, commands.interrupt});
    addSeparator();
    addAction(commands.reset);
    addSeparator();
    addActions({commands.reload, commands.edit});
    // The page's menu carries the mnemonics; the buttons' captions stay plain so
    // that they never compete with the main window's menus.
    for (QAction* action : actions()) {
        if (action->text().contains(QLatin1Char('&')))
            action->setIconText(QString(action->text()).remove(QLatin1Char('&')));
    }
    SetShortcut(commands.start, QKeySequence(Qt::Key_F9));
    SetShortcut(commands.stop, QKeySequence(Qt::SHIFT | Qt::Key_F9));
    SetShortcut(commands.pause, QKeySequence(Qt::Key_F8));
    SetShortcut(commands.interrupt, QKeySequence(Qt::SHIFT | Qt::Key_F8));
    SetShortcut(commands.reload, QKeySequence(Qt::Key_F5));
    SetShortcut(commands.edit, QKeySequence(Qt::CTRL | Qt::Key_E));
    MakeTabReachable(this);
    // Pause becomes Resume and back: a steady width keeps the buttons in place.
    for (QAction* action : actions()) {
        if (QWidget* button = widgetForAction(action); button && !action->isSeparator())
            button->setMinimumWidth(64);
    }
}
