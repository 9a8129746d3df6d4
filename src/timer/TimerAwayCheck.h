#pragma once

#include "timer/AwayWatch.h"

#include <QObject>

#include <optional>

class QTimer;
class QWidget;
class RunRecoveryKeeper;
class TimerSession;

// Notices while a run is timed that the person is away (see AwayWatch), and
// when they are back asks what the time was (AwayDialog). The question waits
// while it is open and the run times on; the recovery file keeps the away time,
// so the question outlives a crash. A pause or an interruption deducts its time
// by itself and is never asked about.
class TimerAwayCheck : public QObject {
    Q_OBJECT

public:
    TimerAwayCheck(TimerSession& session, RunRecoveryKeeper& recovery, QWidget* page);

    // At the start of a run, with the settings of now.
    void Start();
    // Measures again from now: after a pause, an interruption, an answer.
    void Restart();
    void Stop();
    // The next tick of the run is due when the awake clock shows `awake`.
    void ExpectTickAt(qint64 awake);

    // A tick of the run, or a look for the person's return between ticks.
    void Watch();
    // The person acts on the page, so they are back: the time they were away is
    // asked about first. False when the answer stopped the run.
    bool Settle();
    // Whether the question is open.
    bool Asking() const { return m_asking; }

signals:
    // The answer ended the run at the moment the person left.
    void runStopped();
    // The answer changed the run's time: its elapsed time is new.
    void runChanged();

private:
    void Ask();

    TimerSession& m_session;
    RunRecoveryKeeper& m_recovery;
    QWidget* m_page;
    std::optional<AwayWatch> m_watch; // while timing, when the question is on
    QTimer* m_returnCheck;            // while the person is away: are they back?
    bool m_asking = false;
};
