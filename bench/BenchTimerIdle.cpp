// The processor time a running task timer costs while the program otherwise
// rests: the main window shown, then minimised, each for the given number of
// seconds (30 by default), reported in processor seconds per minute.
// Run it on a real display (or Xvfb): quorvane-bench-timer-idle [seconds]
#include "app/TMainForm.h"
#include "app/TQuorvaneApplication.h"
#include "base/TProgramOptions.h"
#include "data/NewDatabase.h"
#include "data/TdmData.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseConnection.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

namespace {

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Processor seconds per minute while the event loop runs for `seconds`.
double perMinute(int seconds) {
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const double before = processorSeconds();
    loop.exec();
    return (processorSeconds() - before) * 60.0 / seconds;
}

} // namespace

int main(int argc, char** argv) {
    TQuorvaneApplication app(argc, argv);
    QTextStream out(stdout);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    QTemporaryDir folder;
    SetProgramFolder(folder.path() + QLatin1Char('/'));
    QDir(folder.path()).mkpath(QStringLiteral("database"));
    QString error;
    if (!NewDatabase::create(DatabaseConnection::embedded(ConnectionSettings::databasePath(
                                 folder.filePath(QStringLiteral("database")))),
                             error)) {
        out << error << Qt::endl;
        return 1;
    }
    {
        TProgramOptions quiet;
        quiet.ShowTips = false;
        quiet.CheckUpdates = false;
        quiet.Save();
    }
    TMainForm form;
    if (!form.FormCreate())
        return 1;
    for (const char* sql :
         {"INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')",
          "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_STATUS) "
          "VALUES ('{P}', '{C}', 'Bridge', 60, 'IN PROGRESS')",
          "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES ('{CA}', 'Design', 'Y')"})
        QSqlQuery(dmData->Connection()).exec(QLatin1String(sql));
    TTimerPage* page = form.TimerPage();
    page->ReloadAction->trigger();
    page->findChild<QComboBox*>(QStringLiteral("JvDBLookupCombo1"))->setCurrentIndex(0);
    form.show();
    page->StartTimeAction->trigger();
    if (!page->Timer->isActive()) {
        out << "the timer did not start" << Qt::endl;
        return 1;
    }
    perMinute(2); // the window settles
    out << "timer running, window shown:     " << perMinute(seconds) << " s/min" << Qt::endl;
    form.showMinimized();
    perMinute(2);
    out << "timer running, window minimised: " << perMinute(seconds) << " s/min" << Qt::endl;
    page->Timer->stop();
    form.EndSession();
    return 0;
}
