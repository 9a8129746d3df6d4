#pragma once

#include <QObject>
#include <QPointer>

class QTimer;

// Holds back a timer's ticks while it lives, for work its handler must not
// meet halfway. A tick that fell due meanwhile comes when the hold ends.
class TimerHold : public QObject {
    Q_OBJECT

public:
    explicit TimerHold(QTimer* timer);
    ~TimerHold() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QTimer> m_timer;
    bool m_due = false;
};
