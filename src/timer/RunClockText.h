#pragma once

#include <QCoreApplication>
#include <QString>

struct TimerRun;

// The running clock as each place shows it: the worked time of a run, to the
// second, and whether it is paused. The texts are made from the run's last
// update, so they all say the same time.
class RunClockText {
    Q_DECLARE_TR_FUNCTIONS(RunClockText)

public:
    // "01:23:45".
    static QString Worked(const TimerRun& run);
    // "▶ 01:23:45 Website Redesign — <program>", or "⏸ Paused 01:23:45 …".
    static QString WindowTitle(const TimerRun& run, const QString& program);
    // The tray's hint: "Acme/Website Redesign - 01:23:45", or "… - Paused 01:23:45".
    static QString Hint(const TimerRun& run);
};
