/*
 * Adds keyboard ways to reach menus and tool buttons. Event filters, each parented to the widget
 * it watches so that it goes with it, open a view's context menu at its current row and a tool
 * button's drop-down by key. SetShortcut puts an action's keys into its tooltip.
 */
#include "widgets/KeyboardAccess.h"

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

bool isContextMenuKey(const QKeyEvent* key) {
    // Shift+F10 and the Menu key, each only with exactly these modifiers.
    return (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) ||
           (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier);
}

// The view's menu comes where its rows are, not where the mouse pointer
// happens to be: the desktop sends the Menu key as a context menu request at
// the pointer.
class ContextMenuKeys : public QObject {
public:
    explicit ContextMenuKeys(QAbstractItemView* view) : QObject(view), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool byKey =
            event->type() == QEvent::KeyPress && isContextMenuKey(static_cast<QKeyEvent*>(event));
        const bool byDesktop =
            event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        // Either form is eaten and replaced by one request placed at the row.
        if (watched != m_view || (!byKey && !byDesktop))
            return false;
        openAtCurrentRow();
        return true;
    }

private:
    void openAtCurrentRow() {
        // With no current row, the menu opens at the viewport's top left.
        QPoint at(0, 0);
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid()) {
            m_view->scrollTo(current);
            const QRect cell = m_view->visualRect(current);
            // Example: a cell from x 10 to 110 and y 40 to 60 gives the point (14, 50), just
            // inside its left edge.
            at = QPoint(cell.left() + 4, cell.center().y());
        }
        // The viewport's own request, so the menu's owner reads the point as
        // it reads a click's.
        QWidget* viewport = m_view->viewport();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, viewport->mapToGlobal(at));
        // It is sent to the viewport, not the view, so this filter, which watches only the view,
        // does not catch it again.
        QCoreApplication::sendEvent(viewport, &request);
    }

    QAbstractItemView* m_view;
};

class DropDownKeys : public QObject {
public:
    explicit DropDownKeys(QToolButton* button) : QObject(button), m_button(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Buttons without a menu, of their own or through their default action, keep their usual
        // key handling.
        if (watched != m_button || event->type() != QEvent::KeyPress || !hasMenu())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Down and F4, as a combo box opens, and the context menu keys.
        const bool opens = (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) ||
                           (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) ||
                           isContextMenuKey(key);
        if (!opens)
            return false;
        m_button->showMenu();
        return true;
    }

private:
    bool hasMenu() const {
        return m_button->menu() || (m_button->defaultAction() && m_button->defaultAction()->menu());
    }

    QToolButton* m_button;
};

} // namespace

void SetShortcut(QAction* action, const QKeySequence& keys) {
    action->setShortcut(keys);
    QString tip = action->toolTip();
    if (tip.isEmpty())
        tip = QString(action->text()).remove(QLatin1Char('&'));
    // Example: the text "&Start" with no tooltip and the key F9 give "Start (F9)".
    action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText)));
}

void MakeTabReachable(QToolBar* bar) {
    for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // Tab focus only: a click does not take the focus from where the person is working.
        button->setFocusPolicy(Qt::TabFocus);
        OpenDropDownByKeyboard(button);
    }
}

void OpenContextMenuByKeyboard(QAbstractItemView* view) {
    view->installEventFilter(new ContextMenuKeys(view));
}

void OpenDropDownByKeyboard(QToolButton* button) {
    button->installEventFilter(new DropDownKeys(button));
}
