// Loads the timesheets list of a large database (see MakeLargeDatabase) into a
// dataset and compares it with isql-fb fetching the same statement, and with
// Qt's driver fetching it without keeping anything.
#include "base/TProgramOptions.h"
#include "platform/ConnectionSettings.h"
#include "data/TdmData.h"
#include "base/TSQLFilter.h"
#include "platform/ProgramFolder.h"
#include "platform/TClientDataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <functional>

#include <malloc.h>
#include <sys/resource.h>

namespace {

QTextStream out(stdout);

// The statement of the timesheets list with empty search boxes and no saved sort.
QString timesheetsListStatement() {
    TSQLFilter filter(QStringLiteral("TIMESHEET"));
    filter.AddInnerJoin(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"),
                        QStringLiteral("TS_PR"));
    filter.AddInnerJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("TS_CL"));
    filter.AddInnerJoin(QStringLiteral("CATEGORIES"), QStringLiteral("CA_PK"),
                        QStringLiteral("TS_CA"));
    filter.AddMatch(QStringLiteral("CL_NAME"), QString(), QString());
    filter.AddMatch(QStringLiteral("PR_NAME"), QString(), QStringLiteral("AND"));
    filter.AddOrderBy(QStringLiteral("TS_STARTDATE,TS_STARTTIME,CL_NAME,PR_NAME"),
                      QStringLiteral("ASC"));
    return filter.GetSelectSQL();
}

// A memory figure of this process from /proc (VmRSS:, VmHWM:), in MiB.
double memoryMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024;
    }
    return 0;
}

// Heap memory in use, in MiB.
double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// Processor time of this process (RUSAGE_SELF) or of its finished children, in seconds.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Medians of wall-clock and processor seconds: the machine may be busy with other work.
struct Times {
    QList<double> wall;
    QList<double> cpu;

    void measure(int who, const std::function<void()>& work) {
        const double cpuBefore = cpuSeconds(who);
        QElapsedTimer timer;
        timer.start();
        work();
        wall << double(timer.nsecsElapsed()) / 1e9;
        cpu << cpuSeconds(who) - cpuBefore;
    }

    static double median(QList<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    QString text() const {
        return QStringLiteral("%1 s wall, %2 s processor")
            .arg(median(wall), 0, 'f', 2)
            .arg(median(cpu), 0, 'f', 2);
    }
};

// isql-fb runs the statement in a process of its own and prints every row,
// text blobs included, to /dev/null.
void runIsql(const QString& sql, const QString& databasePath) {
    QTemporaryFile script;
    script.open();
    script.write(sql.toUtf8() + ";\n");
    script.close();
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                QStringLiteral("-user"), ConnectionSettings::UserName, QStringLiteral("-password"),
                ConnectionSettings::Password, QStringLiteral("-i"), script.fileName(),
                databasePath});
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0)
        out << "isql-fb failed: " << isql.readAllStandardError() << Qt::endl;
}

// The driver alone: every value of every row taken and dropped.
void fetchWithDriver(const QString& sql) {
    QSqlQuery query(dmData->Connection());
    query.setForwardOnly(true);
    query.exec(sql);
    const int columns = query.record().count();
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            query.value(i);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        out << "usage: quorvane-bench-timesheets <program folder> [runs]" << Qt::endl;
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    SetProgramFolder(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    try {
        options = new TProgramOptions;
        const QString sql = timesheetsListStatement();
        const QString path = ConnectionSettings::databasePath(options->DataLocation);

        // The engine lets one process at a time open the file: isql-fb first.
        Times isql;
        for (int i = 0; i < runs; ++i)
            isql.measure(RUSAGE_CHILDREN, [&] { runIsql(sql, path); });

        dmData = new TdmData;
        const double attached = memoryMiB("VmRSS:");
        Times driver;
        for (int i = 0; i < runs; ++i)
            driver.measure(RUSAGE_SELF, [&] { fetchWithDriver(sql); });
        const double driverPeak = memoryMiB("VmHWM:");

        Times dataset;
        Times sort;
        int rows = 0;
        double held = 0;
        for (int i = 0; i < runs; ++i) {
            const double before = heapMiB();
            TClientDataset rowsInMemory;
            rowsInMemory.setCommandText(sql);
            dataset.measure(RUSAGE_SELF, [&] { rowsInMemory.open(); });
            rows = rowsInMemory.recordCount();
            held = heapMiB() - before;
            // A click on a column header: texts that repeat, then texts that do not.
            sort.measure(RUSAGE_SELF, [&] {
                rowsInMemory.setSortFields({QStringLiteral("CL_NAME"), QStringLiteral("TS_NOTES")});
            });
        }
        out << "rows: " << rows << ", median of " << runs << " runs" << Qt::endl
            << "isql-fb to /dev/null: " << isql.text() << Qt::endl
            << "dataset open:         " << dataset.text() << Qt::endl
            << "driver fetch alone:   " << driver.text() << Qt::endl
            << "sort by client, notes: " << sort.text() << Qt::endl
            << "resident after attaching " << attached << " MiB; peak after the driver fetch "
            << driverPeak << " MiB; peak of the process " << memoryMiB("VmHWM:")
            << " MiB; held by the open dataset " << held << " MiB" << Qt::endl;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        return 1;
    }
    delete dmData;
    delete options;
    return 0;
}
