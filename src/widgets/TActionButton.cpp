/*
 * Mirrors an action on a push button and triggers it on click. showAction copies the action's look
 * each time the action changes.
 */
#include "widgets/TActionButton.h"

#include <QAction>

TActionButton::TActionButton(QAction* action, QWidget* parent)
    : QPushButton(parent), m_action(action) {
    connect(action, &QAction::changed, this, &TActionButton::showAction);
    // With the action as context, this connection goes away when the action is destroyed.
    connect(this, &QPushButton::clicked, action, [action] { action->trigger(); });
    showAction();
}

void TActionButton::showAction() {
    setText(m_action->text());
    setIcon(m_action->icon());
    setToolTip(m_action->toolTip());
    setStatusTip(m_action->statusTip());
    setEnabled(m_action->isEnabled());
}
