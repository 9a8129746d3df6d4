#include "app/ProgramEntry.h"

#include "app/DeferredOpening.h"
#include "app/ErrorBox.h"
#include "app/TCommandChannel.h"
#include "app/TIcons.h"
#include "app/TMainForm.h"
#include "app/TSingleInstance.h"
#include "app/TTrayController.h"
#include "platform/AccessibleComboBox.h"
#include "platform/AccessibleStackedWidget.h"
#include "platform/BusyWindow.h"
#include "platform/FocusFrameStyle.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

int RunQuorvane(const ProgramStart& start) {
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
    AccessibleComboBox::Install();
    AccessibleStackedWidget::Install();
    FocusFrameStyle::Install();
    UseBusyWindows();

    const TSingleInstance instance;
    // A start for a command finds its program there: nothing to say.
    if (instance.AnotherIsRunning()) {
        if (!start.tray)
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
    // Hidden in the tray everything opens at once; a window shows before its data opens.
    if (start.tray ? !form.FormCreate(true) : !form.OpenWindow())
        return stopped || form.EndedByChoice() ? 0 : 1;
    QObject::connect(&form, &TMainForm::Closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    std::unique_ptr<TCommandChannel> channel;
    const auto answerCommands = [&] {
        if (start.answerRequests)
            channel = std::make_unique<TCommandChannel>(start.answerRequests(form));
    };
    std::unique_ptr<DeferredOpening> opening;
    int code = 0;
    // A signal during the start ended its dialogs' loops; the main one must not begin.
    if (!stopped) {
        if (start.tray) {
            answerCommands();
            form.Tray().ShowIcon();
        } else {
            opening = std::make_unique<DeferredOpening>(form, [&] {
                if (form.OpenData())
                    answerCommands();
                else
                    QCoreApplication::exit(stopped || form.EndedByChoice() ? 0 : 1);
            });
            form.show();
        }
        // Every event loop, modal ones too, ends on exit(): the window may still be open.
        code = QApplication::exec();
    }
    // No command may reach a program on its way out.
    channel.reset();
    form.EndSession();
    return code;
}
