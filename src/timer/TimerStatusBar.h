#pragma once

#include <QStatusBar>

class QLabel;
struct TimerRun;

// The task timer page's status strip: the state of the run (active, or paused
// since when), a notice (the timesheets not saved yet) and whether the
// computer's clock was set during the run.
class TimerStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit TimerStatusBar(QWidget* parent);

    // "TIMER ACTIVE" and the worked time, or since when the run is paused.
    void ShowRun(const TimerRun& run);
    void ClearRun();
    void ShowNotice(const QString& text);
    // The wall clock was set by `msecs` during the run (back when negative),
    // said until the next run starts; nothing is said of less than a minute.
    void ShowClockSet(qint64 msecs);

private:
    QLabel* m_state;
    QLabel* m_notice;
    QLabel* m_clock;
};
