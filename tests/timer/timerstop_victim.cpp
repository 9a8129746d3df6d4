// Times one run on the program folder given as the first argument and stops it
// as the timer page does: writes its timesheet row, then takes the run out of
// the recovery file. Says "stopping" before and "stopped" after, then waits to
// be killed.
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "timer/RunRecoveryKeeper.h"
#include "timer/TimerSession.h"
#include "timer/TimesheetRowWriter.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void say(const char* what) {
    std::puts(what);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    TProgramOptions programOptions;
    options = &programOptions;
    TdmData data;
    dmData = &data;
    TimerRun project;
    project.projectKey = QString::fromLocal8Bit(argv[2]);
    project.clientKey = QString::fromLocal8Bit(argv[3]);
    project.projectName = QStringLiteral("Killed");
    project.rate = 60.0;
    TimerSession session(false, 0.0);
    session.start(project, Clock::now());
    RunRecoveryKeeper keeper([&]() -> const TimerRun& { return session.run(); }, &app);
    keeper.Begin();
    TimesheetRowWriter writer;
    say("stopping");
    const TimerRun run = session.stop(Clock::now());
    keeper.Stopped(writer.write(keeper.Id(), run, Clock::nowDateTime()));
    say("stopped");
    return app.exec();
}
