// Times a run of the first project on the task timer page, on the program
// folder given as the first argument, and stops it with the page's own Stop
// when a line comes in. Says "running" once the run is timed, "stopping" just
// before Stop and "stopped <microseconds it took>" after, then waits to be killed.
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "timer/TProjectTimerFrame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void say(const QByteArray& what) {
    std::puts(what.constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    TProgramOptions programOptions;
    options = &programOptions;
    TdmData data;
    dmData = &data;
    // Nobody is there to answer: any message means the run went wrong.
    SetMessageHandler(
        [](MessageKind, const QString&, const QString& text, MessageButtons) -> MessageButton {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::_Exit(3);
        });

    TProjectTimerFrame page;
    page.findChild<QComboBox*>(QStringLiteral("JvDBLookupCombo1"))->setCurrentIndex(0);
    page.StartTimeAction->trigger();
    if (!page.Timer->isActive())
        return 4;
    say("running");
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 5;
    say("stopping");
    QElapsedTimer stop;
    stop.start();
    page.StopTimerAction->trigger();
    say("stopped " + QByteArray::number(stop.nsecsElapsed() / 1000));
    return app.exec();
}
