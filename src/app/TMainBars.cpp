/*
 * Builds the three places where the main window's shared actions appear: the menu bar, the fixed
 * toolbar and the tray's context menu. Each function takes a TMainActions and adds the same
 * QAction objects, so a command made live through one action is enabled and runs from every bar at
 * once. The functions keep no state and return new widgets parented to the given widget, which the
 * caller installs. The toolbar also names its new-record buttons for screen readers, adds a plain
 * gap and ends with the update link, then sizes its action buttons.
 */
#include "app/TMainBars.h"

#include "app/TMainActions.h"
#include "widgets/KeyboardAccess.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

QMenuBar* TMainBars::MainMenu(const TMainActions& a, QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setAccessibleName(QStringLiteral("Menu"));
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QMenu* add = file->addMenu(QStringLiteral("&New"));
    add->setObjectName(QStringLiteral("NewMenu"));
    // The New submenu holds the same five actions as the toolbar's first group, in the same order.
    add->addActions({a.ClientAction, a.ProjectAction, a.TimesheetAction, a.actExpenses, a.actTodo});
    file->addSeparator();
    file->addActions({a.ImportAction, a.ImportsAction});
    file->addSeparator();
    file->addActions({a.BackupAction, a.RestoreAction, a.ExitAction});
    bar->addMenu(QStringLiteral("&Reports"))
        ->addActions({a.CustomTimesheetReportAction, a.NewInvoiceAction});
    bar->addMenu(QStringLiteral("&Tools"))->addActions({a.actManageLists, a.OptionsAction});
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addActions(
        {a.HelpAction, a.HelpContentsAction, a.GettingStartedAction, a.KeyboardHelpAction});
    help->addSeparator();
    help->addAction(a.actTips);
    help->addSeparator();
    help->addAction(a.AboutAction);
    return bar;
}

namespace {

// The link at the end of the toolbar runs the update check: a button drawn as
// a link, so Tab stops on it once and its focus frame shows. It follows its
// action's enabled state, and shows as plain grey text while disabled.
QToolButton* updateLink(QAction* action, QWidget* parent) {
    auto* link = new QToolButton(parent);
    link->setObjectName(QStringLiteral("HTMLabel1"));
    // setDefaultAction makes the button take its text, enabled state and trigger from the action,
    // so the link follows CheckUpdatesAction with no further wiring.
    link->setDefaultAction(action);
    link->setToolButtonStyle(Qt::ToolButtonTextOnly);
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    // Only the Active and Inactive groups get the link colour; the Disabled group keeps its own
    // ButtonText, which gives the grey text while the action is off.
    QPalette colours = link->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText, colours.color(group, QPalette::Link));
    link->setPalette(colours);
    // The wider left margin (16 against 8) sets the link apart from the Exit button before it.
    link->setContentsMargins(16, 0, 8, 0);
    return link;
}

} // namespace

QToolBar* TMainBars::ToolBar(const TMainActions& a, QWidget* parent) {
    auto* bar = new QToolBar(QStringLiteral("Toolbar"), parent);
    bar->setObjectName(QStringLiteral("JvToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize({20, 20});
    bar->addActions({a.ClientAction, a.ProjectAction, a.TimesheetAction, a.actExpenses, a.actTodo});
    // The short captions read out alike with the navigation bar's lists
    // ("Client", "Clients"): a screen reader hears what the button does.
    const std::pair<QAction*, const char*> spoken[] = {{a.ClientAction, "New Client"},
                                                       {a.ProjectAction, "New Project"},
                                                       {a.TimesheetAction, "New Timesheet"},
                                                       {a.actExpenses, "New Expense"},
                                                       {a.actTodo, "New To Do Item"}};
    // widgetForAction finds the button the toolbar made for each action added above, so this loop
    // has to follow addActions.
    for (const auto& [action, name] : spoken)
        bar->widgetForAction(action)->setAccessibleName(QLatin1String(name));
    // The invisible separator: a gap only.
    auto* gap = new QWidget(bar);
    // A plain widget 12 pixels wide gives the space with no line drawn, unlike the addSeparator
    // further down.
    gap->setFixedWidth(12);
    bar->addWidget(gap);
    bar->addAction(a.OptionsAction);
    bar->addSeparator();
    bar->addAction(a.ExitAction);
    bar->addWidget(updateLink(a.CheckUpdatesAction, bar));
    // Runs after every action and the link are added; buttons with no default action keep their
    // own size, while the action buttons and the update link get at least 56 by 36.
    for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction())
            button->setMinimumSize(56, 36);
    }
    MakeTabReachable(bar);
    return bar;
}

QMenu* TMainBars::TrayMenu(const TMainActions& a, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("TrayMenu"));
    // The tray offers only the first three new-record commands; the pause and interrupt items
    // below are enabled by TMainForm::TrayMenuPopup just before the menu shows.
    menu->addActions({a.ClientAction, a.ProjectAction, a.TimesheetAction});
    menu->addSeparator();
    menu->addActions({a.PauseTimerAction, a.InterruptTimerAction});
    menu->addSeparator();
    menu->addAction(a.ExitAction);
    return menu;
}
