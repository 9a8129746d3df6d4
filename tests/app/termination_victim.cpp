// Runs the program on the program folder given as the first argument. Without a
// second argument dialogs are answered without a person: the recovery dialog
// times its first run again, every other dialog is closed, message boxes are
// written out. Says "running" once the window shows with its data open and its
// timer running, or "idle" when it is not. With "boxes", message boxes are
// windows that wait for a person; with "ask", every dialog and box waits, and it
// says "asking" once the first one is open.
#include "app/ProgramEntry.h"
#include "app/TMainForm.h"
#include "app/TQuorvaneApplication.h"
#include "platform/MessageBoxDialog.h"
#include "platform/ModalSeam.h"
#include "platform/ProgramFolder.h"
#include "timer/RunRecoveryDialog.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

void say(const char* what) {
    std::puts(what);
    std::fflush(stdout);
}

// The data opens after the window's first paint: asked until it has.
void sayWhetherTheTimerRuns() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TMainForm*>(window);
        if (form && form->DataOpen()) {
            say(form->TimerPage()->Timer->isActive() ? "running" : "idle");
            return;
        }
    }
    QTimer::singleShot(20, qApp, sayWhetherTheTimerRuns);
}

} // namespace

int main(int argc, char** argv) {
    TQuorvaneApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (!mode.isEmpty())
        InstallDialogMessageHandler();
    if (mode == "ask") {
        SetModalHandler([](QDialog& dialog) { return dialog.exec(); });
        auto* watch = new QTimer(&app);
        QObject::connect(watch, &QTimer::timeout, &app, [watch] {
            if (QApplication::activeModalWidget()) {
                say("asking");
                watch->stop();
            }
        });
        watch->start(50);
    } else {
        SetModalHandler([](QDialog& dialog) {
            dialog.setResult(QDialog::Rejected);
            if (qobject_cast<RunRecoveryDialog*>(&dialog))
                dialog.findChild<QPushButton*>(QStringLiteral("ResumeButton"))->click();
            return dialog.result();
        });
        QTimer::singleShot(0, &app, sayWhetherTheTimerRuns);
    }
    return RunQuorvane();
}
