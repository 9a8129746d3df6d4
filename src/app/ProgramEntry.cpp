#include "app/ProgramEntry.h"

#include "app/ErrorBox.h"
#include "app/TIcons.h"
#include "app/TMainForm.h"
#include "app/TSingleInstance.h"
#include "platform/BusyWindow.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QFileInfo>

int RunQuorvane() {
    const QString iconFile = QStringLiteral("quorvane.ico");
    QApplication::setWindowIcon(QFileInfo::exists(iconFile) ? QIcon(iconFile)
                                                            : TIcons::Get(TIcon::Application));
    QApplication::setApplicationName(ApplicationTitle());
    // The desktop's menu entry (scripts/register-desktop.sh) goes with the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    // The window hides in the tray and dialogs open from there: only the main
    // window's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    UseFileDialogs();
    UseBusyWindows();

    const TSingleInstance instance;
    if (instance.AnotherIsRunning()) {
        TSingleInstance::ShowAlreadyRunning();
        return 0;
    }
    // Before the first window, so that a signal ends a start-up question or error
    // box too. From the signal on nothing waits for an answer: what cannot be
    // written is said on standard error.
    const TerminationSignals stop;
    bool stopped = false;
    QObject::connect(&stop, &TerminationSignals::Received, qApp, [&stopped] {
        stopped = true;
        AnswerMessagesUnattended();
        QCoreApplication::exit(0);
    });
    TMainForm form;
    if (!form.FormCreate())
        return stopped || form.EndedByChoice() ? 0 : 1;
    QObject::connect(&form, &TMainForm::Closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    int code = 0;
    // A signal during the start ended its dialogs' loops; the main one must not begin.
    if (!stopped) {
        form.show();
        // Every event loop, modal ones too, ends on exit(): the window may still be open.
        code = QApplication::exec();
    }
    form.EndSession();
    return code;
}
