#pragma once

#include <QObject>

class ListToolBar;
class QAction;
class QMenu;
class QWidget;

// The reports a list page offers on its Print button's menu (PopupMenu2) when
// it offers more than one. The button prints the last choice and opens the
// menu before the first; the grid's menu prints at once what the button would.
// A page without choices prints its one report at every press.
class ListPrintChoices : public QObject {
    Q_OBJECT

public:
    // Print's triggers come here from now on.
    ListPrintChoices(QAction* print, ListToolBar* bar, QMenu* pageMenu, QWidget* page);

    // One report of a choice, numbered 1 for the first added, and so on.
    QAction* Add(const char* name, const QString& caption);
    // The choice made last; 0 before the first.
    int Kind() const { return m_kind; }

signals:
    void printRequested();

private:
    void PrintPressed();

    QAction* m_print;
    ListToolBar* m_bar;
    QMenu* m_pageMenu;
    QMenu* m_menu = nullptr;
    int m_kind = 0;
};
