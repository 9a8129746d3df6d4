#pragma once

#include <QObject>

class BudgetWatch;
class QAction;
class ReminderWatch;
class TMainForm;
class TargetStatus;

// Budget alerts, reminders and the targets' progress on the main window, made
// once its timer page is there: the progress in the status bar, notices on
// the desktop, in the tray's balloon or the status bar where the desktop has
// no notification service, and the tray menu's pause for the day.
class MainReminders : public QObject {
    Q_OBJECT

public:
    explicit MainReminders(TMainForm& window);
    ~MainReminders() override;

    ReminderWatch& Reminders() const { return *m_reminders; }

private:
    TMainForm& m_window;
    BudgetWatch* m_budgets;
    ReminderWatch* m_reminders;
    TargetStatus* m_status;
    QAction* m_pause;
};
