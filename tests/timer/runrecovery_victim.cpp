// Times one run and keeps it in the recovery file of the program folder given
// as the first argument, writing it every few milliseconds until it is killed.
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "timer/RunRecoveryKeeper.h"
#include "timer/TimerSession.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    TimerRun project;
    project.projectKey = QString::fromLocal8Bit(argv[2]);
    project.projectName = QStringLiteral("Killed");
    project.rate = 60.0;
    TimerSession session(false, 0.0);
    session.start(project, Clock::now());
    RunRecoveryKeeper keeper([&]() -> const TimerRun& { return session.run(); }, QString(), &app);
    keeper.Begin();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        session.update(Clock::now());
        keeper.Save();
    });
    tick.start(2);
    std::puts("running");
    std::fflush(stdout);
    return app.exec();
}
