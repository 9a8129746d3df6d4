#pragma once

#include <QKeySequence>

class QAction;
class QToolBar;

// A command reachable without the mouse: its shortcut, also written in its
// tooltip where a tool button shows no menu to read it from.
void SetShortcut(QAction* action, const QKeySequence& keys);
// Tool bars leave their buttons out of the Tab order; these take part in it.
void MakeTabReachable(QToolBar* bar);
