// Loads the timesheets list of a large database (see MakeLargeDatabase) into a
// dataset and compares it with isql-fb fetching the same statement, and with
// Qt's driver fetching it without keeping anything.
#include "BenchSupport.h"

#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>

#include <malloc.h>
#include <sys/resource.h>

using namespace BenchSupport;

namespace {

QTextStream out(stdout);

// Heap memory in use, in MiB.
double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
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
        const QString sql = TimesheetsListStatement();
        const DatabaseConnection database = ProgramDatabase();

        // The engine lets one process at a time open the file: isql-fb first.
        Times isql;
        for (int i = 0; i < runs; ++i)
            isql.measure(RUSAGE_CHILDREN, [&] {
                if (!RunIsql(sql, database))
                    out << "isql-fb failed" << Qt::endl;
            });

        dmData = new TdmData;
        const double attached = MemoryMiB("VmRSS:");
        Times driver;
        for (int i = 0; i < runs; ++i)
            driver.measure(RUSAGE_SELF, [&] { fetchWithDriver(sql); });
        const double driverPeak = MemoryMiB("VmHWM:");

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
            << driverPeak << " MiB; peak of the process " << MemoryMiB("VmHWM:")
            << " MiB; held by the open dataset " << held << " MiB" << Qt::endl;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        return 1;
    }
    delete dmData;
    delete options;
    return 0;
}
