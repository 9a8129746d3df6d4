// Start-up to the first paint of the main window, for timing as a whole process:
//   quorvane-bench-startup program   the program's own start on its program folder
//   quorvane-bench-startup bare      a bare Qt main window, the yardstick
// Both end the process at the first paint of their main window, so a timer from
// outside (bench/run-startup-bench.sh) measures start to a visible window.
#include "app/ProgramEntry.h"
#include "app/TQuorvaneApplication.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTextStream>

#include <unistd.h>

namespace {

class ExitOnFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched))
            _exit(0);
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QLatin1String("program") && mode != QLatin1String("bare")) {
        QTextStream(stderr) << "usage: quorvane-bench-startup program|bare\n";
        return 2;
    }
    TQuorvaneApplication app(argc, argv);
    ExitOnFirstPaint filter;
    app.installEventFilter(&filter);
    // Ending without a paint (another instance, a failed start) is no measurement.
    if (mode == QLatin1String("program")) {
        RunQuorvane();
        QTextStream(stderr) << "the program ended before its main window was painted\n";
        return 3;
    }
    QMainWindow window;
    window.resize(800, 640);
    window.show();
    return QApplication::exec();
}
