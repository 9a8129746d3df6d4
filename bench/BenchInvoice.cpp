// Times an invoice over 10,000 timesheets of the large generated database: the
// unbilled entries read as the New Invoice window reads them, the lines (one
// per entry, the most there can be), and the pages its preview shows, the
// time record of every entry after the lines.
//   quorvane-bench-invoice <program folder> [entries] [runs]
// The reports folder of the build must be in the program folder.
#include "BenchSupport.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "dataset/ConnectionSettings.h"
#include "invoices/InvoiceRequest.h"
#include "invoices/InvoiceStore.h"
#include "platform/ProgramFolder.h"
#include "reports/InvoiceReport.h"
#include "reports/ReportError.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sys/resource.h>

using namespace BenchSupport;

namespace {

QTextStream out(stdout);

// Clients' entries of every day until there are `wanted` of them, as one
// invoice made as the New Invoice window makes it.
InvoiceDraft draftOf(qsizetype wanted) {
    InvoiceRequest request;
    request.from = QDate(1990, 1, 1);
    request.to = QDate::currentDate();
    request.grouping = InvoiceLines::Grouping::PerEntry;
    request.rounding = InvoiceRounding::Step::Up15;
    request.taxRate = 20;
    request.termsDays = 14;
    request.timeRecord = true;
    QList<BillableEntry> entries;
    for (const InvoiceStore::ClientChoice& client : InvoiceStore::Clients()) {
        if (entries.size() >= wanted)
            break;
        if (request.clientKey.isEmpty()) {
            request.clientKey = client.key;
            request.clientName = client.name;
        }
        entries << InvoiceStore::Unbilled(client.key, request.from, request.to);
    }
    entries.resize(qMin(entries.size(), wanted));
    InvoiceDraft d = request.Draft(entries);
    d.billTo = InvoiceStore::BillTo(request.clientKey);
    return d;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        out << "usage: quorvane-bench-invoice <program folder> [entries] [runs]" << Qt::endl;
        return 2;
    }
    const qsizetype wanted = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 10000;
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 3;
    SetProgramFolder(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    try {
        options = new TProgramOptions;
        dmData = new TdmData;
        dmData->UpgradeSchema(); // a folder made before invoices gets their columns
        Times read, pages;
        qsizetype lines = 0, pageCount = 0;
        for (int run = 0; run < runs; ++run) {
            InvoiceDraft draft;
            read.measure(RUSAGE_SELF, [&] { draft = draftOf(wanted); });
            pages.measure(RUSAGE_SELF, [&] {
                InvoiceReport report(draft, PageSetup::Paper::A4);
                pageCount = report.report().pages().pages.size();
            });
            lines = draft.lines.size();
        }
        out << lines << " lines, " << pageCount << " pages\n"
            << "entries read and lines made: " << read.text() << "\n"
            << "preview pages built:         " << pages.text() << "\n"
            << "peak memory:                 " << MemoryMiB("VmHWM:") << " MiB" << Qt::endl;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        return 1;
    }
    delete dmData;
    delete options;
    return 0;
}
