#pragma once

#include <QObject>

#include <functional>

class QAction;
class QWidget;

// The commands of the main window. Each starts disabled; the feature that
// carries it out makes it live with Live(action, command).
class TMainActions : public QObject {
    Q_OBJECT

public:
    explicit TMainActions(QWidget* window);

    // Runs the command when the action is triggered, and enables the action.
    static void Live(QAction* action, const std::function<void()>& command);

    QAction* const ClientAction;
    QAction* const ProjectAction;
    QAction* const TimesheetAction;
    QAction* const actExpenses;
    QAction* const actTodo;
    QAction* const OptionsAction;
    QAction* const ExitAction;
    QAction* const BackupAction;
    QAction* const RestoreAction;
    QAction* const ImportAction;
    QAction* const ImportsAction;
    QAction* const CustomTimesheetReportAction;
    QAction* const NewInvoiceAction;
    QAction* const actManageLists;
    // The manual: the page of the tab in front (F1), its contents, the first
    // hour and the keys.
    QAction* const HelpAction;
    QAction* const HelpContentsAction;
    QAction* const GettingStartedAction;
    QAction* const KeyboardHelpAction;
    QAction* const actTips;
    QAction* const AboutAction;
    QAction* const PauseTimerAction;
    QAction* const InterruptTimerAction;
    // The update window, opened by the toolbar's link and at start-up.
    QAction* const CheckUpdatesAction;

private:
    QAction* Make(const char* name, const QString& caption, const QString& hint = QString());
};
