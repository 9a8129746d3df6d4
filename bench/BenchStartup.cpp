// Start-up of the program on its program folder, for timing as a whole process:
//   quorvane-bench-startup program     to the first paint of the main window
//   quorvane-bench-startup usable      to the main window usable: the data open
//                                      and the timer page painted with its projects
//   quorvane-bench-startup timesheets  usable, then the Timesheets list opened
//                                      from the navigation bar, to its first rows painted
//   quorvane-bench-startup bare        a bare Qt main window, the yardstick
// Each ends the process at its mark, so a timer from outside
// (bench/run-startup-bench.sh, bench/run-server-startup-bench.sh) measures start to
// that mark; the milliseconds from main() to each mark go to standard error.
#include "app/ProgramEntry.h"
#include "app/TListPageKind.h"
#include "app/TMainForm.h"
#include "app/TNavigationBar.h"
#include "app/TQuorvaneApplication.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

namespace {

enum class Mark { FirstPaint, Usable, Timesheets };

QElapsedTimer sinceMain;

void say(const char* what) {
    QTextStream(stderr) << what << ' ' << sinceMain.elapsed() << " ms\n";
}

// The grid whose viewport is painting, with rows in it, inside a widget of this name.
bool paintsRows(QObject* watched, const QString& gridName, const QString& pageName) {
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* grid = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!grid || grid->viewport() != viewport || !grid->model() || grid->model()->rowCount() == 0)
        return false;
    if (!gridName.isEmpty() && grid->objectName() != gridName)
        return false;
    for (QWidget* page = grid; page; page = page->parentWidget())
        if (page->objectName() == pageName)
            return true;
    return pageName.isEmpty();
}

void openTimesheets(QWidget* window) {
    const QList<TListPageKind> kinds = ListPageKinds();
    for (int i = 0; i < kinds.size(); ++i)
        if (kinds[i].caption == QLatin1String("Timesheets"))
            window->findChild<TNavigationBar*>()->Button(i)->click();
}

class ExitAtMark : public QObject {
public:
    explicit ExitAtMark(Mark mark) : m_mark(mark) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (!m_painted && qobject_cast<QMainWindow*>(watched)) {
            m_painted = true;
            say("main window painted");
            if (m_mark == Mark::FirstPaint)
                _exit(0);
        }
        if (!m_usable && paintsRows(watched, QStringLiteral("ProjectGrid"), QString())) {
            auto* form = qobject_cast<TMainForm*>(static_cast<QWidget*>(watched)->window());
            if (!form || !form->DataOpen())
                return false;
            m_usable = true;
            say("timer page usable");
            if (m_mark == Mark::Usable)
                _exit(0);
            QTimer::singleShot(0, form, [form] { openTimesheets(form); });
        }
        if (m_usable && paintsRows(watched, QString(), QStringLiteral("ListTimesheetsFrame"))) {
            say("timesheets list shown");
            _exit(0);
        }
        return false;
    }

private:
    Mark m_mark;
    bool m_painted = false;
    bool m_usable = false;
};

} // namespace

int main(int argc, char* argv[]) {
    sinceMain.start();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QHash<QString, Mark> marks{{QStringLiteral("program"), Mark::FirstPaint},
                                     {QStringLiteral("usable"), Mark::Usable},
                                     {QStringLiteral("timesheets"), Mark::Timesheets}};
    if (!marks.contains(mode) && mode != QLatin1String("bare")) {
        QTextStream(stderr) << "usage: quorvane-bench-startup program|usable|timesheets|bare\n";
        return 2;
    }
    TQuorvaneApplication app(argc, argv);
    ExitAtMark filter(marks.value(mode));
    app.installEventFilter(&filter);
    // Ending before the mark (another instance, a failed start) is no measurement.
    if (mode != QLatin1String("bare")) {
        RunQuorvane();
        QTextStream(stderr) << "the program ended before its mark\n";
        return 3;
    }
    QMainWindow window;
    window.resize(800, 640);
    window.show();
    return QApplication::exec();
}
