#pragma once

#include "dataset/DatabaseConnection.h"

#include <QList>
#include <QString>

#include <functional>

// What the list benchmarks share: the statement they load, isql-fb as the
// yardstick, and the process's memory and time.
namespace BenchSupport {

// The statement of the timesheets list with empty search boxes and no saved sort.
QString TimesheetsListStatement();

// isql-fb runs the statement in a process of its own and prints every row, text
// blobs included, to /dev/null: on the file, or over the server. False when it failed.
bool RunIsql(const QString& sql, const DatabaseConnection& database);

// A memory figure of this process from /proc (VmRSS:, VmHWM:), in MiB.
double MemoryMiB(const char* field);

// Processor time of this process (RUSAGE_SELF) or of its finished children, in seconds.
double CpuSeconds(int who);

// Medians of wall-clock and processor seconds: the machine may be busy with other work.
struct Times {
    QList<double> wall;
    QList<double> cpu;

    void measure(int who, const std::function<void()>& work);
    void add(double wallSeconds, double cpuSeconds);
    static double median(QList<double> values);
    double wallMedian() const { return median(wall); }
    QString text() const;
};

} // namespace BenchSupport
