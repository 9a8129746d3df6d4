/*
 * Watches, while a run is timed, how long the desktop has been idle, through an AwayWatch made at
 * Start when the away settings allow it. The page's ticks call Watch, and while the person is away
 * a five-second timer calls it too. When they are back, the session records the return, the
 * recovery file is saved and the person is asked. An answer either ends the run (runStopped) or
 * changes its time (runChanged, then measuring begins again from now). Stop drops the watch.
 */
#include "timer/TimerAwayCheck.h"

#include "platform/Clock.h"
#include "platform/IdleSource.h"
#include "timer/AwayDialog.h"
#include "timer/AwaySettings.h"
#include "timer/RunRecoveryKeeper.h"
#include "timer/TimerSession.h"

#include <QTimer>

namespace {

constexpr qint64 MinuteMSecs = 60000;
// While the person is away, how often the idle time is read to see them back.
constexpr int ReturnCheckInterval = 5000;

} // namespace

TimerAwayCheck::TimerAwayCheck(TimerSession& session, RunRecoveryKeeper& recovery, QWidget* page)
    : QObject(page), m_session(session), m_recovery(recovery), m_page(page),
      m_returnCheck(new QTimer(this)) {
    m_returnCheck->setInterval(ReturnCheckInterval);
    m_returnCheck->setObjectName(QStringLiteral("AwayReturnCheck"));
    connect(m_returnCheck, &QTimer::timeout, this, &TimerAwayCheck::Watch);
}

void TimerAwayCheck::Start() {
    const AwaySettings settings = AwaySettings::Load();
    // A run started with the check turned off keeps no watch from an earlier run.
    m_watch.reset();
    if (settings.enabled)
        m_watch.emplace(DesktopIdle(), qint64(settings.idleMinutes) * MinuteMSecs);
    Restart();
}

void TimerAwayCheck::Restart() {
    m_returnCheck->stop();
    if (m_watch)
        m_watch->restart(m_session.now(), Clock::awakeMSecs());
}

void TimerAwayCheck::Stop() {
    m_returnCheck->stop();
    m_watch.reset();
}

void TimerAwayCheck::ExpectTickAt(qint64 awake) {
    if (m_watch)
        m_watch->expectTickAt(awake);
}

void TimerAwayCheck::Watch() {
    // The page keeps ticking while the question is open, so no second look or question may start
    // then.
    if (!m_watch || m_asking || !m_session.running())
        return;
    // Paused or interrupted time is deducted elsewhere, so idle time then is never counted as
    // away.
    if (m_session.run().paused || m_session.run().interrupted) {
        Restart();
        return;
    }
    const AwayWatch::Seen seen = m_watch->observe(m_session.now(), Clock::awakeMSecs());
    if (seen.left)
        m_session.leftAt(*seen.left);
    if (!m_watch->awaitingReturn())
        m_returnCheck->stop();
    else if (!m_returnCheck->isActive())
        m_returnCheck->start();
    if (seen.back) {
        m_session.backAt(*seen.back);
        // Saved before asking, so the away time survives a crash while the dialog is open.
        m_recovery.Save();
        Ask();
    } else if (seen.left) {
        m_recovery.Save();
    }
}

bool TimerAwayCheck::Settle() {
    if (!m_session.away() || m_asking)
        return true;
    m_session.backAt(m_session.now());
    m_recovery.Save();
    Ask();
    // A dismissed dialog leaves the run going, so the command still proceeds.
    return m_session.running();
}

void TimerAwayCheck::Ask() {
    m_asking = true;
    m_returnCheck->stop();
    const std::optional<AwayAnswer> answer = AwayDialog::Ask(m_session, m_page);
    m_asking = false;
    // No answer: nothing is settled and measuring is not restarted.
    if (!answer)
        return;
    if (m_session.settleAway(*answer)) {
        emit runStopped();
        return;
    }
    m_recovery.Save();
    m_session.update(m_session.now());
    emit runChanged();
    Restart();
}
