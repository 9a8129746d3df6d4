/*
 * Builds a list page's tool bar of auto-raise buttons with captions under their icons, each driven
 * by an action. A button is named by a number the caller gives or, for a page command, by its
 * place among the bar's actions. ButtonOf and SetButtonVisible find a button by its default
 * action.
 */
#include "lists/ListToolBar.h"

#include "widgets/KeyboardAccess.h"

#include <QAction>
#include <QToolButton>

ListToolBar::ListToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("JvToolBar1"));
    // What a screen reader calls the bar.
    setWindowTitle(QStringLiteral("List commands"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(24, 24));
}

void ListToolBar::AddButton(QAction* action, int number) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("ToolButton%1").arg(number));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setDefaultAction(action);
    // The page's menu and keys carry the mnemonics; captions here stay plain
    // so that they never compete with the main window's.
    button->setText(action->text().remove(QLatin1Char('&')));
    // Each change of the action strips the mnemonic from the caption again.
    connect(action, &QAction::changed, button,
            [button, action] { button->setText(action->text().remove(u'&')); });
    button->setMinimumWidth(56);
    OpenDropDownByKeyboard(button);
    addWidget(button);
}

void ListToolBar::AddCommand(QAction* action) {
    addSeparator();
    // The bar's actions include the separators and the one just added: after the base page's nine
    // entries, the separator is tenth and the button becomes ToolButton11.
    AddButton(action, int(actions().size()) + 1);
}

QToolButton* ListToolBar::ButtonOf(QAction* action) const {
    for (QToolButton* button : findChildren<QToolButton*>()) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

void ListToolBar::SetButtonVisible(QAction* action, bool visible) {
    for (QAction* holder : actions()) {
        // addWidget puts the button in the bar through a holder action, so hiding the holder hides
        // the button.
        if (widgetForAction(holder) == ButtonOf(action))
            holder->setVisible(visible);
    }
}
