/*
 * Creates the main window's actions as QObject children of the window. Each gets a name, a caption
 * and, where a hint is given, a tooltip and status tip, and all start disabled. Live later
 * attaches a command, connecting triggered and enabling the action, so an action never made live
 * stays greyed out. The constructor also sets shortcuts and gives 17 of the 23 actions their drawn
 * icon.
 */
#include "app/TMainActions.h"

#include "app/TIcons.h"
#include "widgets/KeyboardAccess.h"

#include <QAction>
#include <QWidget>

// Make runs in the initialiser list after the QObject base exists, so this is already a valid
// parent for each new action.
TMainActions::TMainActions(QWidget* window)
    : QObject(window), ClientAction(Make("ClientAction", QStringLiteral("&Client"),
                                         QStringLiteral("Add new client."))),
      ProjectAction(
          Make("ProjectAction", QStringLiteral("&Project"), QStringLiteral("Add new project."))),
      TimesheetAction(Make("TimesheetAction", QStringLiteral("&Timesheet"),
                           QStringLiteral("Add new timesheet."))),
      actExpenses(
          Make("actExpenses", QStringLiteral("&Expenses"), QStringLiteral("Add new expense."))),
      actTodo(Make("actTodo", QStringLiteral("To &Do"), QStringLiteral("Add new to-do item."))),
      OptionsAction(Make("OptionsAction", QStringLiteral("&Options..."),
                         QStringLiteral("Set the program options."))),
      ExitAction(Make("ExitAction", QStringLiteral("E&xit"), QStringLiteral("Exit the program."))),
      BackupAction(Make("BackupAction", QStringLiteral("&Backup ..."))),
      RestoreAction(Make("RestoreAction", QStringLiteral("&Restore ..."))),
      ImportAction(Make("ImportAction", tr("&Import ..."),
                        tr("Bring in the time kept in another tracker."))),
      ImportsAction(Make("ImportsAction", tr("I&mports ..."),
                         tr("The imports made, and the way to take one back."))),
      CustomTimesheetReportAction(
          Make("CustomTimesheetReportAction", QStringLiteral("&Custom Timesheet ..."))),
      NewInvoiceAction(Make("NewInvoiceAction", QStringLiteral("New &Invoice ..."),
                            QStringLiteral("Bill a client's unbilled time and expenses."))),
      actManageLists(Make("actManageLists", QStringLiteral("Manage Lists..."))),
      HelpAction(Make("HelpAction", QStringLiteral("Quorvane Help"),
                      QStringLiteral("Open the manual at the page in front."))),
      HelpContentsAction(Make("HelpContentsAction", QStringLiteral("Contents"),
                              QStringLiteral("Open the manual's contents."))),
      GettingStartedAction(Make("GettingStartedAction", QStringLiteral("Getting Started"),
                                QStringLiteral("Open the manual's guide to the first hour."))),
      KeyboardHelpAction(Make("KeyboardHelpAction", QStringLiteral("Keyboard Shortcuts"),
                              QStringLiteral("Open the manual's list of keys."))),
      actTips(Make("actTips", QStringLiteral("Show Tips of the Day ..."))),
      AboutAction(Make("AboutAction", QStringLiteral("About..."))),
      PauseTimerAction(Make("PauseTimerAction", QStringLiteral("Pause Timer"))),
      InterruptTimerAction(Make("InterruptTimerAction", QStringLiteral("Interrupt Timer ..."))),
      CheckUpdatesAction(Make("CheckUpdatesAction", QStringLiteral("Check for updates"))) {
    setObjectName(QStringLiteral("ActionList1"));
    // Exit takes its key through setShortcut directly, while the five new-record actions go
    // through SetShortcut.
    ExitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // A new record of any kind from anywhere in the window.
    SetShortcut(ClientAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    SetShortcut(ProjectAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    SetShortcut(TimesheetAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    SetShortcut(actExpenses, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    SetShortcut(actTodo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // The platform's standard key for help contents.
    HelpAction->setShortcut(QKeySequence::HelpContents);
    // The toolbar names the options button without the dots of the menu entry, and
    // like the other buttons there without a mnemonic: Alt+O belongs to the pages.
    OptionsAction->setIconText(QStringLiteral("Options"));

    // Actions left out of this table get no icon: import, imports, the three manual pages and the
    // update check. The two report actions share one picture.
    const std::pair<QAction*, TIcon> icons[] = {
        {ClientAction, TIcon::Client},
        {ProjectAction, TIcon::Project},
        {TimesheetAction, TIcon::Timesheet},
        {actExpenses, TIcon::Expenses},
        {actTodo, TIcon::Todo},
        {OptionsAction, TIcon::Options},
        {ExitAction, TIcon::Exit},
        {BackupAction, TIcon::Backup},
        {RestoreAction, TIcon::Restore},
        {CustomTimesheetReportAction, TIcon::Report},
        {NewInvoiceAction, TIcon::Report},
        {actManageLists, TIcon::ManageLists},
        {HelpAction, TIcon::Help},
        {actTips, TIcon::Tips},
        {AboutAction, TIcon::About},
        {PauseTimerAction, TIcon::TrayPaused},
        {InterruptTimerAction, TIcon::Interrupt},
    };
    // TIcons::Get paints each kind once and hands back the cached icon, so the shared Report
    // picture is drawn a single time.
    for (const auto& [action, icon] : icons)
        action->setIcon(TIcons::Get(icon));
}

QAction* TMainActions::Make(const char* name, const QString& caption, const QString& hint) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    // Every action stays disabled until Live gives it a command.
    action->setEnabled(false);
    return action;
}

// The action is the connection's context object, so the connection ends when the action is
// destroyed. Each call adds another connection, so calling Live twice for one action runs the
// command twice per trigger.
void TMainActions::Live(QAction* action, const std::function<void()>& command) {
    connect(action, &QAction::triggered, action, command);
    action->setEnabled(true);
}
