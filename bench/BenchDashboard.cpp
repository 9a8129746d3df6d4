// The dashboard page over a large database (see MakeLargeDatabase) for this
// year and for all time, against isql-fb running the same statements.
#include "BenchSupport.h"

#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "lists/DashboardPage.h"
#include "lists/DashboardPeriod.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

#include <sys/resource.h>

using namespace BenchSupport;

namespace {

// Every report line below ends with Qt::endl, which also flushes standard output, so each line
// appears as soon as it is written.
QTextStream out(stdout);

// The statement with its parameters written in, as isql-fb takes it.
QString literal(QString sql, const QVariantMap& params) {
    // Each parameter is written into the statement by plain text replacement of ":" followed by
    // its key. A QDateTime becomes TIMESTAMP with its yyyy-MM-dd HH:mm:ss text in quotes. Any
    // other value becomes its string form in single quotes, so 5 becomes '5'.
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString value =
            it.value().typeId() == QMetaType::QDateTime
                ? QStringLiteral("TIMESTAMP '%1'")
                      .arg(it.value().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                : QStringLiteral("'%1'").arg(it.value().toString());
        sql.replace(QLatin1Char(':') + it.key(), value);
    }
    return sql;
}

// One dashboard period: the Period combo index to choose, the statements the page ran for it, and
// the timings of the page and of isql-fb over those statements.
struct Case {
    const char* name;
    int choice;
    QStringList statements;
    Times page;
    Times isql;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        out << "usage: quorvane-bench-dashboard <program folder> [runs]" << Qt::endl;
        return 2;
    }
    // The run count is at least 1: a non-numeric argument gives atoi 0, which is raised to 1.
    // Without the argument there are 5 runs.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    SetProgramFolder(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    // "this year" is combo index 4; "all time" is the last caption, index Captions().size() - 1.
    Case cases[] = {{"this year", 4, {}, {}, {}},
                    {"all time", int(DashboardPeriod::Captions().size()) - 1, {}, {}, {}}};
    try {
        options = new TProgramOptions;
        const DatabaseConnection database = ProgramDatabase();
        dmData = new TdmData;
        dmData->UpgradeSchema();
        DashboardPage page;
        page.resize(1100, 900);
        for (Case& c : cases) {
            page.Period->setCurrentIndex(c.choice);
            // The recorder is connected only around the first, untimed Reload, so each statement
            // is recorded once and not again on every timed run.
            const QMetaObject::Connection record =
                QObject::connect(dmData, &TdmData::statementRun,
                                 [&c](const QString& sql, const QVariantMap& params) {
                                     c.statements << literal(sql, params);
                                 });
            page.Reload(); // warms the engine's cache too
            QObject::disconnect(record);
            // Each timed run reloads the page and grabs it, so painting counts as well as reading.
            for (int i = 0; i < runs; ++i)
                c.page.measure(RUSAGE_SELF, [&] {
                    page.Reload();
                    page.grab(); // drawn, as it shows
                });
        }
        // The engine lets one process at a time open the file.
        delete dmData;
        // Nulling the global leaves no dangling module behind while isql-fb holds the file.
        dmData = nullptr;
        for (Case& c : cases) {
            // The statements are joined with ";\n"; RunIsql adds the final terminator.
            const QString script = c.statements.join(QStringLiteral(";\n"));
            for (int i = 0; i < runs; ++i)
                c.isql.measure(RUSAGE_CHILDREN, [&] {
                    if (!RunIsql(script, database))
                        out << "isql-fb failed" << Qt::endl;
                });
        }
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        return 1;
    }
    out << "median of " << runs << " runs" << Qt::endl;
    for (const Case& c : cases)
        out << c.name << ": page read and drawn " << c.page.text() << "; isql-fb, the same "
            << c.statements.size() << " statements: " << c.isql.text() << "; ratio "
            << QString::number(c.page.wallMedian() / c.isql.wallMedian(), 'f', 2) << Qt::endl;
    // dmData was already deleted before the isql-fb runs, so only the options remain to delete.
    delete options;
    return 0;
}
