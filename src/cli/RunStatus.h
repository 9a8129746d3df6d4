#pragma once

#include "timer/TimerRun.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

// A run as the status tells it at a moment: what is timed, since when, the
// time worked and the time paused, an open pause counted up to the moment.
class RunStatus {
public:
    RunStatus(const TimerRun& run, const QString& category, const QDateTime& now);

    Duration Worked() const { return m_worked; }
    Duration Paused() const { return m_paused; }

    // "Bridge (Acme)".
    QString Project() const;
    // Lines for people: the project and category, the start, the times.
    QStringList Lines() const;
    // project, client, category, start, elapsed, paused, pausedSince, billable, notes.
    QJsonObject Json() const;

private:
    TimerRun m_run;
    QString m_category;
    Duration m_worked;
    Duration m_paused;
};
