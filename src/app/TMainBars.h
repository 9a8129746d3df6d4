#pragma once

class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;
class TMainActions;

// The main menu, the toolbar and the tray menu, each holding the main
// window's actions in their order.
class TMainBars {
public:
    static QMenuBar* MainMenu(const TMainActions& actions, QWidget* parent);
    // The toolbar ends with the link that checks for updates.
    static QToolBar* ToolBar(const TMainActions& actions, QWidget* parent);
    static QMenu* TrayMenu(const TMainActions& actions, QWidget* parent);
};
