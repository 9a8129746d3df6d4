#include "lists/ListPrintChoices.h"

#include "lists/ListToolBar.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

ListPrintChoices::ListPrintChoices(QAction* print, ListToolBar* bar, QMenu* pageMenu, int& kind,
                                   QWidget* page)
    : QObject(page), m_print(print), m_bar(bar), m_pageMenu(pageMenu), m_kind(kind) {
    connect(print, &QAction::triggered, this, &ListPrintChoices::PrintPressed);
}

QAction* ListPrintChoices::Add(const char* name, const QString& caption) {
    if (!m_menu) {
        m_menu = new QMenu(static_cast<QWidget*>(parent()));
        m_menu->setObjectName(QStringLiteral("PopupMenu2"));
        // The button takes the choices from the action; the menu's own action
        // is then Print, so the button must not be given it.
        m_print->setMenu(m_menu);
        if (QToolButton* button = m_bar->ButtonOf(m_print))
            button->setPopupMode(QToolButton::MenuButtonPopup);
        auto* printChosen = new QAction(m_print->icon(), m_print->text(), this);
        printChosen->setObjectName(QStringLiteral("PrintChosenAction"));
        connect(printChosen, &QAction::triggered, this, &ListPrintChoices::printRequested);
        m_pageMenu->insertAction(m_print, printChosen);
        m_pageMenu->removeAction(m_print);
    }
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    const int kind = int(m_menu->actions().size()) + 1;
    m_menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, kind] {
        m_kind = kind;
        PrintPressed();
    });
    return action;
}

void ListPrintChoices::PrintPressed() {
    if (m_menu && m_kind == 0) {
        QToolButton* button = m_bar->ButtonOf(m_print);
        m_menu->popup(button && button->isVisible()
                          ? button->mapToGlobal(QPoint(0, button->height()))
                          : QCursor::pos());
        return;
    }
    emit printRequested();
}
