#pragma once

#include <QObject>
#include <QTimer>

// Tells the person when a project's budget crosses one of the thresholds of
// the options: after timesheets or projects changed, never by looking at
// intervals. The changes of one action are looked at once.
class BudgetWatch : public QObject {
    Q_OBJECT

public:
    explicit BudgetWatch(QObject* parent = nullptr);

    // Looks now: every budget's use against the thresholds.
    void Check();

private:
    QTimer m_soon;
};
