/*
 * Keeps the run being timed in the recovery file, through a RunRecoveryFile and the RunSource
 * callback that yields the run's current state. Begin sets the key and writes at once.
 * SaveEveryMinute, SaveSoon (through the single-shot m_soon timer) and Save write later snapshots.
 * Stopped either removes the entry or keeps it and queues its key in m_unwritten until
 * PendingWritten removes it. An empty m_id means no run is kept, so Save and SaveSoon do nothing
 * between Stopped and the next Begin.
 */
#include "timer/RunRecoveryKeeper.h"

#include "dataset/RecordKey.h"
#include "platform/MessageBox.h"

#include <QTimer>

#include <utility>

namespace {
constexpr int NotesDelay = 3000;
}

RunRecoveryKeeper::RunRecoveryKeeper(RunSource run, const QString& person, QObject* parent)
    : QObject(parent), m_run(std::move(run)), m_person(person), m_soon(new QTimer(this)) {
    // Each start restarts the timer, so a burst of typing ends in one write, three seconds after
    // the last change.
    m_soon->setSingleShot(true);
    m_soon->setInterval(NotesDelay);
    connect(m_soon, &QTimer::timeout, this, &RunRecoveryKeeper::Save);
}

void RunRecoveryKeeper::Begin(const QString& id) {
    m_id = id.isEmpty() ? NewRecordKey() : id;
    m_warned = false;
    // A recovered run is in the file already, as the crash left it.
    m_inFile = !id.isEmpty();
    Save();
}

// A failing write is told once a run: the timer goes on, only without its net.
bool RunRecoveryKeeper::Save() {
    m_soon->stop();
    if (m_id.isEmpty())
        return true;
    // m_savedAt moves even when the write fails, so SaveEveryMinute waits another minute of the
    // run's clock before trying again.
    m_savedAt = m_run().currentUtc;
    if (m_file.put({m_id, m_run(), m_person})) {
        m_inFile = true;
        return true;
    }
    if (m_warned)
        return false;
    m_warned = true;
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                QStringLiteral("The running timer cannot be kept in %1:\r\n%2\r\n\r\n%3")
                    .arg(m_file.path(), m_file.lastError(),
                         m_inFile ? QStringLiteral("If Quorvane ends unexpectedly, the run is "
                                                   "recovered as it was last kept, without the "
                                                   "time since.")
                                  : QStringLiteral("If Quorvane ends unexpectedly, this run "
                                                   "cannot be recovered.")),
                OkButton);
    return false;
}

void RunRecoveryKeeper::SaveEveryMinute() {
    constexpr qint64 Minute = 60000;
    // This is measured on the run's own clock. Saved at 10:00:00, a tick at 10:00:59 writes
    // nothing, and one at 10:01:00 writes.
    if (DateTime::toMSecs(m_run().currentUtc) - DateTime::toMSecs(m_savedAt) >= Minute)
        Save();
}

void RunRecoveryKeeper::SaveSoon() {
    if (!m_id.isEmpty())
        m_soon->start();
}

void RunRecoveryKeeper::Stopped(bool written) {
    if (written) {
        // Once the row is in, earlier refused rows are flushed as well, through PendingWritten.
        m_file.remove(m_id);
        PendingWritten();
    } else {
        // The run as it stopped, recorded from here if its row never goes in.
        if (!Save())
            ++m_notKept;
        m_unwritten << m_id;
    }
    // Clearing the key stops further saves until the next Begin.
    m_id.clear();
}

void RunRecoveryKeeper::PendingWritten() {
    m_notKept = 0;
    // The list is emptied before the removals, and a failed removal is not retried.
    for (const QString& id : std::exchange(m_unwritten, {}))
        m_file.remove(id);
}
