#pragma once

#include <QObject>

#include <memory>

class QTimer;
class TimerAwayCheck;
class TimerSession;
class TLedTimerForm;

// When the ticks of a timed run come: each just after the shown time changes, a
// second of worked time while the clock counts, a minute while a pause or an
// interruption holds it (the away check and the automatic stop still look).
// What a tick shows is read from the clock, so an early or late tick is
// corrected by the next one. While the program is minimised the LED window
// shows the running time; with the option, also while it is shown, except
// while the run is interrupted (the interrupting run shows its own).
class TimerTicks : public QObject {
    Q_OBJECT

public:
    // `timer` is the page's, whose timeout the page handles.
    TimerTicks(QTimer* timer, TimerSession& session, TimerAwayCheck& away, QObject* parent);
    ~TimerTicks() override;

    void Schedule();
    // The LED window, while it is shown, follows the run.
    void ShowElapsed();
    // The run has ended: the LED window the option kept goes.
    void Stopped();

private:
    void Minimized();
    void Restored();
    // Makes or closes the LED window the option keeps.
    void FollowOption();

    QTimer* m_timer;
    TimerSession& m_session;
    TimerAwayCheck& m_away;
    std::unique_ptr<TLedTimerForm> m_led;
    bool m_keptByOption = false; // not made by a minimise
};
