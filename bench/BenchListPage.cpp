// The timesheets statement of a large database (see MakeLargeDatabase) loaded
// into a list page: when the first screen of rows shows, how long the window
// goes without answering while the rest comes in, when every row is held, a
// Find on a client-name prefix, sorts by a column title, and the memory of the
// whole process; isql-fb fetching the same statement is the yardstick.
#include "BenchSupport.h"

#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "lists/TBaseListFrame.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <sys/resource.h>

using namespace BenchSupport;

namespace {

// Results go to standard output; each line flushes with Qt::endl.
QTextStream out(stdout);

// A page over the timesheets statement, with the timesheets list's columns.
class BenchTimesheetsPage : public TBaseListFrame {
public:
    // An empty prefix clears the filter text. "Client 12" gives CL_NAME LIKE 'Client 12%', which
    // also matches Client 120 and Client 1234.
    void Find(const QString& clientPrefix) {
        SetFilterText(clientPrefix.isEmpty()
                          ? QString()
                          : QStringLiteral("CL_NAME LIKE '%1%'").arg(clientPrefix));
        ApplyFilter();
    }
    // A column-title click is simulated by calling the frame's DBAdvStringGrid1CanSort hook with
    // the column index.
    void ClickTitle(int column) { DBAdvStringGrid1CanSort(column); }
    TClientDataset* Rows() const { return ListDataset; }
    QTableView* Grid() const { return DBAdvStringGrid1; }

protected:
    using TBaseListFrame::TBaseListFrame;
    // TBaseListFrame::Create<BenchTimesheetsPage> in main needs to reach the protected inherited
    // constructor.
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("TIMESHEET"); }
    QString GetKeyField() const override { return QStringLiteral("TS_PK"); }
    // The grid section is set before the base InitList runs.
    void InitList() override {
        SetGridSection(QStringLiteral("BenchTimesheets"));
        TBaseListFrame::InitList();
    }
    void DefineColumns() override {
        // The order here fixes the column indexes: TS_STARTDATE is index 2 and CL_NAME index 10,
        // matching StartDateColumn and ClientColumn.
        const char* columns[][2] = {{"PR_NAME", "Project"},         {"CA_NAME", "Category"},
                                    {"TS_STARTDATE", "Start Date"}, {"TS_STARTTIME", "Start Time"},
                                    {"TS_ENDDATE", "End Date"},     {"TS_ENDTIME", "End Time"},
                                    {"TS_DURATION", "Duration"},    {"TS_PAUSE", "Pause"},
                                    {"TS_RATE", "Billing Rate"},    {"TS_AMOUNT", "Billing Amount"},
                                    {"CL_NAME", "Client"}};
        for (const auto& [field, title] : columns)
            AddColumn(QLatin1String(field), QLatin1String(title));
    }
    void LoadList() override {
        // FListSQL must be set before the base LoadList, which loads it.
        FListSQL = TimesheetsListStatement();
        TBaseListFrame::LoadList();
    }
};

// Time of the first paint of the grid with rows in it, in ms since the clock started.
class FirstScreen : public QObject {
public:
    // The clock is kept by reference, so it must outlive the filter. In main it is declared before
    // the filter, which is what keeps this true.
    FirstScreen(QWidget* viewport, const QElapsedTimer& clock) : m_clock(clock) {
        viewport->installEventFilter(this);
    }
    qint64 ms = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first paint that has rows is recorded; until then ms stays -1, which is what
        // main's wait loop tests.
        if (event->type() == QEvent::Paint && ms < 0) {
            // The filter is on the viewport, so the table view is the watched widget's parent.
            auto* grid = qobject_cast<QTableView*>(static_cast<QWidget*>(watched)->parentWidget());
            if (grid && grid->model()->rowCount() > 0)
                ms = m_clock.elapsed();
        }
        // Returning false lets every paint go through.
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

// These indexes into DefineColumns' list are used by ClickTitle.
constexpr int ClientColumn = 10;
constexpr int StartDateColumn = 2;

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        out << "usage: quorvane-bench-listpage <program folder> [runs]" << Qt::endl;
        return 2;
    }
    // The run count is at least 1, with 3 as the default.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    SetProgramFolder(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    // A folder whose options name a server: its password as the engine's tools take it.
    SetServerPassword(qEnvironmentVariable("ISC_PASSWORD"));
    try {
        options = new TProgramOptions;
        const DatabaseConnection database = ProgramDatabase();
        // The engine lets one process at a time open the file: isql-fb first.
        Times isql;
        // isql-fb is timed before dmData exists, so the benchmark itself does not yet hold the
        // file.
        for (int i = 0; i < runs; ++i)
            isql.measure(RUSAGE_CHILDREN, [&] {
                if (!RunIsql(TimesheetsListStatement(), database))
                    out << "isql-fb failed" << Qt::endl;
            });
        // The data module opens only after every isql-fb run has ended.
        dmData = new TdmData;

        Times firstScreen, complete, find, sortText, sortDate, sortAgain;
        QList<double> longestWait;
        double rss = 0;
        int rows = 0, found = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            const double cpuStart = CpuSeconds(RUSAGE_SELF);
            // A new page each run means every run loads from scratch; the unique_ptr deletes it at
            // the end of the iteration.
            std::unique_ptr<BenchTimesheetsPage> page(
                TBaseListFrame::Create<BenchTimesheetsPage>(nullptr));
            // The filter is installed before show() so that no paint is missed.
            FirstScreen screen(page->Grid()->viewport(), clock);
            page->resize(1100, 700);
            page->show();

            // A tick every 10 ms tells how long the window goes without answering.
            qint64 lastTick = clock.elapsed();
            qint64 longest = 0;
            QTimer ticks;
            ticks.setInterval(10);
            // Each tick stores the largest gap since the previous one. Ticks 10 ms apart mean the
            // window answers; a 400 ms gap means the event loop was blocked for most of it.
            QObject::connect(&ticks, &QTimer::timeout, [&] {
                longest = std::max(longest, clock.elapsed() - lastTick);
                lastTick = clock.elapsed();
            });
            ticks.start();
            QEventLoop loop;
            QObject::connect(page->Rows(), &TClientDataset::fetchFinished, &loop,
                             &QEventLoop::quit);
            // The loop runs only while still fetching. If the fetch already ended, fetchFinished
            // has fired and exec would wait for nothing.
            if (page->Rows()->fetching())
                loop.exec();
            // The first screen can paint after the fetch ends, so events are handled, up to 50 ms
            // per wait, until it does.
            while (screen.ms < 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            ticks.stop();
            // "Complete" is wall time from before creating the page to every row held and painted,
            // with the processor time since cpuStart.
            complete.add(double(clock.elapsed()) / 1e3, CpuSeconds(RUSAGE_SELF) - cpuStart);
            // Only wall time is meaningful for the first screen, so processor time is given as 0.
            firstScreen.add(double(screen.ms) / 1e3, 0);
            longestWait << double(longest) / 1e3;
            // The row count and resident memory of the last run are the ones reported.
            rows = page->Rows()->recordCount();
            rss = MemoryMiB("VmRSS:");

            find.measure(RUSAGE_SELF, [&] { page->Find(QStringLiteral("Client 12")); });
            found = page->Rows()->recordCount();
            // Clearing the filter is untimed, so every sort runs over all rows.
            page->Find(QString());
            sortText.measure(RUSAGE_SELF, [&] { page->ClickTitle(ClientColumn); });
            sortDate.measure(RUSAGE_SELF, [&] { page->ClickTitle(StartDateColumn); });
            // The second start-date click is untimed; the third, measured next, is reported as
            // "sort again".
            page->ClickTitle(StartDateColumn);
            sortAgain.measure(RUSAGE_SELF, [&] { page->ClickTitle(StartDateColumn); });
        }
        // The ratio is the full-load wall median over isql-fb's wall median.
        const double ratio = complete.wallMedian() / isql.wallMedian();
        out << "rows: " << rows << ", median of " << runs << " runs" << Qt::endl
            << "isql-fb to /dev/null:         " << isql.text() << Qt::endl
            << "first screen shown:           " << firstScreen.wallMedian() << " s" << Qt::endl
            << "every row held:               " << complete.text() << " (" << ratio
            << " of isql-fb)" << Qt::endl
            << "longest wait while loading:   " << Times::median(longestWait) << " s" << Qt::endl
            << "Find on a client prefix:      " << find.text() << " (" << found << " rows)"
            << Qt::endl
            << "sort by client (first click): " << sortText.text() << Qt::endl
            << "sort by start date:           " << sortDate.text() << Qt::endl
            << "sort again (index kept):      " << sortAgain.text() << Qt::endl
            << "resident with the list open:  " << rss << " MiB; peak " << MemoryMiB("VmHWM:")
            << " MiB" << Qt::endl;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        return 1;
    }
    // dmData is deleted before the options.
    delete dmData;
    delete options;
    return 0;
}
