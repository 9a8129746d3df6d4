#include "app/MainReminders.h"

#include "app/TMainForm.h"
#include "app/TTrayController.h"
#include "platform/DesktopNotice.h"
#include "reminders/BudgetWatch.h"
#include "reminders/ReminderWatch.h"
#include "reminders/TargetStatus.h"

#include <QAction>
#include <QStatusBar>

MainReminders::MainReminders(TMainForm& window) : QObject(&window), m_window(window) {
    setObjectName(QStringLiteral("MainReminders"));
    const auto running = [this]() -> std::optional<Duration> {
        TTimerPage* page = m_window.TimerPage();
        const std::optional<TimerRun> run = page ? page->CurrentRun() : std::nullopt;
        return run ? std::optional(run->worked()) : std::nullopt;
    };
    // A notice never takes the keyboard: without the desktop's service it
    // goes to the tray's balloon, or to the status bar while there is no tray.
    DesktopNotices::SetFallback(
        [this](const DesktopNotice& notice, const DesktopNotices::ActionHandler&) {
            if (!m_window.Tray().ShowBalloon(notice.title, notice.text))
                m_window.statusBar()->showMessage(notice.title + QStringLiteral(": ") + notice.text,
                                                  60 * 1000);
        });
    m_budgets = new BudgetWatch(this);
    m_reminders =
        new ReminderWatch({running,
                           [this] {
                               if (TTimerPage* page = m_window.TimerPage();
                                   page && page->StartTimeAction->isEnabled())
                                   page->StartTimeAction->trigger();
                           },
                           [this] {
                               m_window.OpenListPage(QStringLiteral("Week"),
                                                     m_window.ListFactory(QStringLiteral("Week")));
                           }},
                          this);
    m_status = new TargetStatus(running);
    m_window.statusBar()->addPermanentWidget(m_status);
    m_status->Refresh();
    m_pause = new QAction(tr("Pause &Reminders for Today"), this);
    m_pause->setObjectName(QStringLiteral("PauseRemindersAction"));
    m_pause->setStatusTip(tr("No reminder comes for the rest of today."));
    connect(m_pause, &QAction::triggered, m_reminders, &ReminderWatch::PauseForToday);
    m_window.Tray().AddMenuAction(m_pause);
    m_reminders->ProgramStarted();
}

MainReminders::~MainReminders() {
    DesktopNotices::SetFallback({});
}
