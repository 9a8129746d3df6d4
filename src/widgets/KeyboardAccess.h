#pragma once

#include <QKeySequence>

class QAbstractItemView;
class QAction;
class QToolBar;
class QToolButton;

// A command reachable without the mouse: its shortcut, also written in its
// tooltip where a tool button shows no menu to read it from.
void SetShortcut(QAction* action, const QKeySequence& keys);
// Tool bars leave their buttons out of the Tab order; these take part in it,
// and those with a drop-down menu open it from the keyboard.
void MakeTabReachable(QToolBar* bar);
// Shift+F10 and the Menu key open the view's context menu at its current row,
// as a right click there would.
void OpenContextMenuByKeyboard(QAbstractItemView* view);
// Alt+Down, F4 and the Menu key open the button's drop-down menu, which
// otherwise only its arrow opens; it does nothing while the button has none.
void OpenDropDownByKeyboard(QToolButton* button);
