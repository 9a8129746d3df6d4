/*
 * Times the page's ticks so that each lands just after the shown worked time changes, and tells
 * the away check when each tick is due. An LED window made on a minimise is closed on restore.
 * FollowOption makes and closes the window the option asks for, and leaves a minimise's window
 * alone.
 */
#include "timer/TimerTicks.h"

#include "base/TProgramOptions.h"
#include "platform/Clock.h"
#include "timer/MinimizeNotifier.h"
#include "timer/RunClockText.h"
#include "timer/TLedTimerForm.h"
#include "timer/TimerAwayCheck.h"
#include "timer/TimerSession.h"

#include <QTimer>

namespace {

constexpr qint64 MinuteInterval = 60000;
constexpr qint64 SecondInterval = 1000;
// A tick lands this long after the shown time changes, never just before it.
constexpr qint64 TickMargin = 20;

} // namespace

TimerTicks::TimerTicks(QTimer* timer, TimerSession& session, TimerAwayCheck& away, QObject* parent)
    : QObject(parent), m_timer(timer), m_session(session), m_away(away) {
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(int(MinuteInterval));
    MinimizeNotifier::instance().add(
        this, [this] { Minimized(); }, [this] { Restored(); });
}

TimerTicks::~TimerTicks() {
    MinimizeNotifier::instance().remove(this);
}

void TimerTicks::Schedule() {
    const TimerRun& run = m_session.run();
    const bool counting = !run.paused && !run.interrupted;
    const qint64 step = counting ? SecondInterval : MinuteInterval;
    const qint64 shown = run.worked().msecs();
    // Example: counting with 12345 ms worked gives 1000 - 345 + 20 = 675 ms, so the tick lands at
    // 13020 ms, just past the change to 13 s.
    const int interval = int(step - shown % step + TickMargin);
    m_timer->start(interval);
    m_away.ExpectTickAt(Clock::awakeMSecs() + interval);
}

void TimerTicks::ShowElapsed() {
    FollowOption();
    if (m_led)
        m_led->SetText(RunClockText::Worked(m_session.run()));
}

void TimerTicks::Stopped() {
    FollowOption();
}

void TimerTicks::FollowOption() {
    const bool wanted =
        options->LedClockAlways && m_timer->isActive() && !m_session.run().interrupted;
    if (wanted && !m_led) {
        m_led = std::make_unique<TLedTimerForm>();
        m_keptByOption = true;
        m_led->SetText(RunClockText::Worked(m_session.run()));
        m_led->show();
    } else if (!wanted && m_keptByOption) {
        m_led.reset();
        m_keptByOption = false;
    }
}

void TimerTicks::Minimized() {
    if (!m_timer->isActive())
        return;
    // A minimise always makes a fresh window, replacing one the option kept. Clearing the flag
    // makes FollowOption leave that window alone until the restore.
    m_led = std::make_unique<TLedTimerForm>();
    m_keptByOption = false;
    // The run is brought up to now before its time is shown and the next tick is reckoned from it.
    m_session.update(m_session.now());
    ShowElapsed();
    m_led->show();
    Schedule();
}

void TimerTicks::Restored() {
    m_led.reset();
    m_keptByOption = false;
    if (m_timer->isActive()) {
        Schedule();
        FollowOption();
    }
}
