#pragma once

#include <QStatusBar>

class QLabel;
struct TimerRun;

// The task timer page's status strip: the state of the run (active, or paused
// since when) and a notice (the timesheets not saved yet).
class TimerStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit TimerStatusBar(QWidget* parent);

    // "TIMER ACTIVE", or since when the run is paused.
    void ShowRun(const TimerRun& run);
    void ClearRun();
    void ShowNotice(const QString& text);

private:
    QLabel* m_state;
    QLabel* m_notice;
};
