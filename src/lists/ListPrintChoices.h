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
    // Print's triggers come here from now on. A choice is kept in `kind`, the
    // page's own: 1 for the first added, and so on; 0 before the first.
    ListPrintChoices(QAction* print, ListToolBar* bar, QMenu* pageMenu, int& kind, QWidget* page);

    QAction* Add(const char* name, const QString& caption);

signals:
    void printRequested();

private:
    void PrintPressed();

    QAction* m_print;
    ListToolBar* m_bar;
    QMenu* m_pageMenu;
    QMenu* m_menu = nullptr;
    int& m_kind;
};
