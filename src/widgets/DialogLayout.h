#pragma once

#include <QList>

class QLayout;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class QWidget;

// The layout of the program's dialogs: the content on the left, the buttons in a
// column at the top right, a status bar along the bottom. Returns the column, so
// buttons can be added above its closing stretch.
QVBoxLayout* LayOutDialog(QWidget* dialog, QLayout* content, const QList<QPushButton*>& buttons,
                          QStatusBar* statusBar);
