// Runs the program on the program folder given as the first argument. Dialogs
// are answered without a person: the recovery dialog times its first run again,
// every other dialog is closed. Says "running" once the window shows with its
// timer running, or "idle" when it is not.
#include "app/ProgramEntry.h"
#include "app/TMainForm.h"
#include "app/TQuorvaneApplication.h"
#include "platform/ModalSeam.h"
#include "platform/ProgramFolder.h"
#include "timer/RunRecoveryDialog.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    TQuorvaneApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    SetModalHandler([](QDialog& dialog) {
        dialog.setResult(QDialog::Rejected);
        if (qobject_cast<RunRecoveryDialog*>(&dialog))
            dialog.findChild<QPushButton*>(QStringLiteral("ResumeButton"))->click();
        return dialog.result();
    });
    QTimer::singleShot(0, &app, [] {
        bool running = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TMainForm*>(window))
                running = form->TimerPage() && form->TimerPage()->Timer->isActive();
        }
        std::puts(running ? "running" : "idle");
        std::fflush(stdout);
    });
    return RunQuorvane();
}
