#pragma once

#include <QToolBar>

class QAction;
class QToolButton;

// The tool bar of a list page: a button with its caption under the icon for
// each command, named ToolButton<n> by its place with the separators counted.
class ListToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit ListToolBar(QWidget* parent = nullptr);

    void AddButton(QAction* action, int number);
    // A command of the page's own, after a separator at the end.
    void AddCommand(QAction* action);
    QToolButton* ButtonOf(QAction* action) const;
    void SetButtonVisible(QAction* action, bool visible);
};
