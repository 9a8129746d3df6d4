// The week page over a large database (see MakeLargeDatabase): the last whole
// week summed by the database and shown in the page, against isql-fb running
// the same statement.
#include "BenchSupport.h"

#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "data/WeekTimes.h"
#include "lists/WeekGridModel.h"
#include "lists/WeekPage.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

#include <sys/resource.h>

using namespace BenchSupport;

namespace {

QTextStream out(stdout);

QDate latestDay() {
    QDate day;
    dmData->run(QStringLiteral("SELECT MAX(TS_STARTDATE) FROM TIMESHEET"), {},
                [&day](const QSqlQuery& row) { day = row.value(0).toDate(); });
    return day;
}

// The statement with the week's bounds written into it, as isql-fb takes it.
QString literalStatement(QDate first) {
    const auto moment = [](QDate day) {
        return QStringLiteral("TIMESTAMP '%1 00:00:00'").arg(day.toString(Qt::ISODate));
    };
    return WeekTimes::SumsStatement(QString())
        .replace(QLatin1String(":FIRST"), moment(first))
        .replace(QLatin1String(":AFTER"), moment(first.addDays(WeekTimes::Days)));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        out << "usage: quorvane-bench-week <program folder> [runs]" << Qt::endl;
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    SetProgramFolder(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    try {
        options = new TProgramOptions;
        dmData = new TdmData;
        // The last whole week: the latest one may hold a day or two.
        const QDate first =
            WeekTimes::FirstDay(latestDay(), QLocale().firstDayOfWeek()).addDays(-7);

        Times sums;
        for (int i = 0; i < runs; ++i)
            sums.measure(RUSAGE_SELF, [&] { WeekTimes::Read(first, QString()); });
        Times page;
        int projects = 0;
        for (int i = 0; i < runs; ++i)
            page.measure(RUSAGE_SELF, [&] {
                WeekPage shown;
                shown.ShowWeek(first);
                shown.show();
                QCoreApplication::processEvents();
                projects = shown.Model->projectCount();
            });

        // The engine lets one process at a time open the file.
        delete dmData;
        dmData = nullptr;
        const QString sql = literalStatement(first);
        Times isql;
        for (int i = 0; i < runs; ++i)
            isql.measure(RUSAGE_CHILDREN, [&] {
                if (!RunIsql(sql, ProgramDatabase()))
                    out << "isql-fb failed" << Qt::endl;
            });

        out << "Week of " << first.toString(Qt::ISODate) << ", " << projects << " projects, "
            << runs << " runs (median wall, cpu):" << Qt::endl;
        out << "  sums statement   " << sums.text() << Qt::endl;
        out << "  page shown       " << page.text() << Qt::endl;
        out << "  isql-fb          " << isql.text() << Qt::endl;
        out << "  page / isql-fb   " << page.wallMedian() / isql.wallMedian() << Qt::endl;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        return 1;
    }
    delete options;
    return 0;
}
