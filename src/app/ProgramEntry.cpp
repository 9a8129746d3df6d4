#include "app/ProgramEntry.h"

#include "app/ErrorBox.h"
#include "app/TIcons.h"
#include "app/TMainForm.h"
#include "app/TSingleInstance.h"
#include "platform/BusyWindow.h"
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
    TMainForm form;
    if (!form.FormCreate())
        return 1;
    // Installed once the database library is loaded, which sets handlers of its own.
    const TerminationSignals stop;
    QObject::connect(&stop, &TerminationSignals::Received, qApp, [] { QCoreApplication::exit(0); });
    QObject::connect(&form, &TMainForm::Closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    form.show();
    // Every event loop, modal ones too, ends on exit(): the window may still be open.
    const int code = QApplication::exec();
    form.EndSession();
    return code;
}
