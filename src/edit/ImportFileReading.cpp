/*
 * Reads one file through an ImportReader into an ImportSink, showing progress in KiB read in a
 * window that can cancel. ProgressSink sits between the reader and the caller's sink. It passes on
 * each row and bad row and, every 500 of them, moves the bar and checks for a cancel. A cancel is
 * thrown as ReadingCancelled out of the reader and caught in Read, which turns it into an Outcome.
 */
#include "edit/ImportFileReading.h"

#include "import/ImportReader.h"
#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

// Thrown from the sink to leave the reader at once.
struct ReadingCancelled {};

// Passes the rows on and, every so many, moves the progress window to where
// in the file the reader is.
class ProgressSink : public ImportSink {
public:
    ProgressSink(ImportSink& sink, QFile& file, QProgressDialog& progress)
        : m_sink(sink), m_file(file), m_progress(progress) {}

    void row(const ImportRow& row) override {
        m_sink.row(row);
        step();
    }
    void badRow(const ImportError& error) override {
        m_sink.badRow(error);
        step();
    }

private:
    // Rows and bad rows are counted together, so the check runs after the 500th, the 1000th and so
    // on.
    static constexpr int RowsPerStep = 500;

    void step() {
        if (++m_rows % RowsPerStep != 0)
            return;
        // The position is in KiB, the unit of the range set in Read.
        m_progress.setValue(int(m_file.pos() / 1024));
        if (m_progress.wasCanceled())
            throw ReadingCancelled();
    }

    ImportSink& m_sink;
    QFile& m_file;
    QProgressDialog& m_progress;
    qint64 m_rows = 0;
};

} // namespace

namespace ImportFileReading {

Outcome Read(QWidget* parent, const QString& fileName, ImportReader& reader, ImportSink& sink,
             QString* failure) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = QCoreApplication::translate("ImportFileReading", "The file cannot be opened: %1")
                       .arg(file.errorString());
        return Outcome::Failed;
    }
    const WaitCursor wait;
    // The range is the file size in KiB, at least 1, so an empty or tiny file still has a valid
    // range; a 3 MiB file gives 0 to 3072.
    QProgressDialog progress(QCoreApplication::translate("ImportFileReading", "Reading %1 ...")
                                 .arg(QFileInfo(fileName).fileName()),
                             QCoreApplication::translate("ImportFileReading", "Cancel"), 0,
                             int(qMax<qint64>(1, file.size() / 1024)), parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(QCoreApplication::translate("ImportFileReading", "Import"));
    progress.setWindowModality(Qt::WindowModal);
    // The window appears only when the reading looks like taking more than a second.
    progress.setMinimumDuration(1000);
    progress.setValue(0);
    ProgressSink passing(sink, file, progress);
    try {
        if (!reader.read(file, passing)) {
            *failure = reader.failure();
            return Outcome::Failed;
        }
    } catch (const ReadingCancelled&) {
        // Rows passed to the sink before the cancel stay there.
        return Outcome::Cancelled;
    }
    return Outcome::Read;
}

} // namespace ImportFileReading
