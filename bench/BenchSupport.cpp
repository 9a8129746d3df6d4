/*
 * These are helpers the benchmarks share. One builds the timesheets list statement through
 * TSQLFilter. One runs a statement through isql-fb in a child process, setting its environment and
 * login from the DatabaseConnection. Two read the process's memory from /proc/self/status and its
 * processor time from getrusage. Times gathers wall and processor seconds per run from measure or
 * add, then reports their medians.
 */
#include "BenchSupport.h"

#include "base/TSQLFilter.h"
#include "dataset/DatabaseConnection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>

#include <sys/resource.h>

namespace BenchSupport {

QString TimesheetsListStatement() {
    TSQLFilter filter(QStringLiteral("TIMESHEET"));
    filter.AddInnerJoin(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"),
                        QStringLiteral("TS_PR"));
    filter.AddInnerJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("TS_CL"));
    filter.AddInnerJoin(QStringLiteral("CATEGORIES"), QStringLiteral("CA_PK"),
                        QStringLiteral("TS_CA"));
    // Empty match values stand for blank search boxes.
    filter.AddMatch(QStringLiteral("CL_NAME"), QString(), QString());
    filter.AddMatch(QStringLiteral("PR_NAME"), QString(), QStringLiteral("AND"));
    filter.AddOrderBy(QStringLiteral("TS_STARTDATE,TS_STARTTIME,CL_NAME,PR_NAME"),
                      QStringLiteral("ASC"));
    return filter.GetSelectSQL();
}

bool RunIsql(const QString& sql, const DatabaseConnection& database) {
    QTemporaryFile script;
    script.open();
    // The ";\n" ends the last statement, since callers join theirs with separators only.
    script.write(sql.toUtf8() + ";\n");
    script.close();
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each "NAME=value" entry is split at its first '=', so "ISC_USER=SYSDBA" sets ISC_USER to
    // SYSDBA; later '=' signs stay in the value.
    for (const QString& setting : database.toolEnvironment())
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    isql.setProcessEnvironment(environment);
    isql.start(QStringLiteral("isql-fb"),
               QStringList{QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                           QStringLiteral("-i"), script.fileName(), database.location}
                   << database.toolLogin());
    // There is no time limit. The result is false if isql-fb could not run or exited non-zero.
    return isql.waitForFinished(-1) && isql.exitCode() == 0;
}

double MemoryMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line "VmRSS:   123456 kB" gives 123456 / 1024 ≈ 120.6 MiB. A missing field gives 0.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024;
    }
    return 0;
}

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    // User and system time are added. Microsecond sums above 1e6 are still right after the
    // division.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Times::measure(int who, const std::function<void()>& work) {
    const double cpuBefore = CpuSeconds(who);
    QElapsedTimer timer;
    timer.start();
    work();
    // nsecsElapsed keeps sub-millisecond precision for short work.
    add(double(timer.nsecsElapsed()) / 1e9, CpuSeconds(who) - cpuBefore);
}

void Times::add(double wallSeconds, double cpuSeconds) {
    wall << wallSeconds;
    cpu << cpuSeconds;
}

// The list is sorted as a copy. With an even count the upper middle is taken: 4 values give index
// 2.
double Times::median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both medians are printed with three decimals.
QString Times::text() const {
    return QStringLiteral("%1 s wall, %2 s processor")
        .arg(median(wall), 0, 'f', 3)
        .arg(median(cpu), 0, 'f', 3);
}

} // namespace BenchSupport
