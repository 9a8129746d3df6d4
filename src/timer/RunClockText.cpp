/*
 * Builds the running clock's texts from one TimerRun. Each text takes the worked time from
 * FormatDuration, adds a translated "Paused" while paused, and adds the names: the window title
 * adds a play or pause sign, the project and the program, and the hint adds client and project.
 */
#include "timer/RunClockText.h"

#include "platform/DurationText.h"
#include "timer/TimerRun.h"

QString RunClockText::Worked(const TimerRun& run) {
    return FormatDuration(run.worked());
}

QString RunClockText::WindowTitle(const TimerRun& run, const QString& program) {
    const QString clock = run.paused ? tr("\u23F8 Paused %1").arg(Worked(run))
                                     : QStringLiteral("\u25B6 ") + Worked(run);
    return QStringLiteral("%1 %2 \u2014 %3").arg(clock, run.projectName, program);
}

QString RunClockText::Hint(const TimerRun& run) {
    const QString clock = run.paused ? tr("Paused %1").arg(Worked(run)) : Worked(run);
    return run.clientName + QLatin1Char('/') + run.projectName + QLatin1String(" - ") + clock;
}
