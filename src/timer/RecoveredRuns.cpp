/*
 * Carries out the person's choices for runs read from the recovery file. Each choice rebuilds a
 * TimerSession from the saved run, acts on it, then updates m_entries (what is offered at this
 * start) and the file (what is offered at the next start). Rows are written through
 * TimesheetRowWriter under the entry's id, and an entry is removed from the file only after its
 * row is written. m_error and m_projectGone keep the result of the latest attempt for lastError
 * and projectGone.
 */
#include "timer/RecoveredRuns.h"

#include "timer/TimesheetRowWriter.h"

#include <algorithm>

RecoveredRuns::RecoveredRuns(RunRecoveryFile& file, const QList<RunRecoveryEntry>& entries)
    : m_file(file), m_entries(entries) {}

QList<RunRecoveryEntry> RecoveredRuns::unrecorded(RunRecoveryFile& file,
                                                  const QList<RunRecoveryEntry>& entries) {
    QList<RunRecoveryEntry> left;
    for (const RunRecoveryEntry& entry : entries) {
        // An entry the file keeps is looked up again at the next start.
        if (TimesheetRowWriter::isWritten(entry.id))
            file.remove(entry.id);
        else
            left << entry;
    }
    return left;
}

TimerRun RecoveredRuns::stoppedAtLastKnownMoment(const TimerRun& run) {
    // A temporary session takes the run over and stops it at run.lastKnown(), so no time after the
    // program ended is counted.
    TimerSession session(false, 0.0);
    session.carryOn(run);
    return session.stop(run.lastKnown());
}

bool RecoveredRuns::record(const QString& id) {
    const RunRecoveryEntry* entry = find(id);
    // find returns null when the id is no longer on offer, for example after discard, resume or a
    // withdraw.
    if (!entry)
        return false;
    return writeRow(id, stoppedAtLastKnownMoment(entry->run));
}

bool RecoveredRuns::recordOn(const QString& id, const TimerRun& project) {
    const RunRecoveryEntry* entry = find(id);
    if (!entry)
        return false;
    TimerRun stopped = stoppedAtLastKnownMoment(entry->run);
    stopped.takeProjectOf(project);
    return writeRow(id, stopped);
}

bool RecoveredRuns::writeRow(const QString& id, const TimerRun& stopped) {
    TimesheetRowWriter writer;
    const bool written = writer.write(id, stopped, stopped.currentMoment);
    // This is set on every attempt, so projectGone only describes the latest write.
    m_projectGone = writer.projectGone(id);
    if (!written) {
        // An empty writer error is replaced with a fixed message, so lastError is never empty
        // after a failed write.
        m_error = writer.lastError().isEmpty() ? QStringLiteral("The database cannot be reached.")
                                               : writer.lastError();
        return false;
    }
    // drop takes the entry off this start's offer even when the file keeps it, so a row just
    // written cannot be recorded a second time now.
    if (drop(id))
        return true;
    // At this point m_error holds the file's error, set by drop, and it is wrapped into the fuller
    // message.
    m_error = QStringLiteral("The timesheet was saved, but the run could not be taken out of %1 "
                             "(%2). Discard it when it is offered again.")
                  .arg(m_file.path(), m_error);
    return false;
}

bool RecoveredRuns::settleAway(const QString& id, AwayAnswer answer) {
    const RunRecoveryEntry* entry = find(id);
    if (!entry)
        return false;
    TimerSession session(false, 0.0);
    session.carryOn(entry->run);
    // When the answer ends the run, its row is written straight away. Otherwise the settled run
    // replaces the entry, first in the file and then in the offer.
    if (session.settleAway(answer)) {
        if (writeRow(id, session.run()))
            return true;
        // The file still holds the unsettled entry, so the away question comes back at the next
        // start.
        withdraw(id);
        return false;
    }
    // The settled entry keeps the person from the old entry.
    const RunRecoveryEntry settled{id, session.run(), entry->person};
    if (!m_file.put(settled)) {
        m_error = m_file.lastError();
        withdraw(id);
        return false;
    }
    // replace_if swaps the matching entry in place, so the offer keeps its order.
    std::replace_if(
        m_entries.begin(), m_entries.end(), [&](const RunRecoveryEntry& e) { return e.id == id; },
        settled);
    return true;
}

// Out of this start's offer; the file keeps the entry as it was.
void RecoveredRuns::withdraw(const QString& id) {
    m_entries.removeIf([&](const RunRecoveryEntry& e) { return e.id == id; });
}

bool RecoveredRuns::discard(const QString& id) {
    // Returns false for an id that is not on offer; otherwise returns whether drop could take it
    // out of the file.
    return find(id) && drop(id);
}

std::optional<RunRecoveryEntry> RecoveredRuns::resume(const QString& id, bool gapIsPause,
                                                      const QDateTime& now) {
    const RunRecoveryEntry* entry = find(id);
    if (!entry)
        return std::nullopt;
    TimerSession session(false, 0.0);
    session.carryOn(entry->run);
    const QDateTime lastKnown = entry->run.lastKnown();
    session.endInterruption(lastKnown);
    // With gapIsPause, a pause from lastKnown to now is added so the gap is not counted as worked
    // time. A run that was already paused is left as it was.
    if (gapIsPause && !entry->run.paused) {
        session.pause(lastKnown);
        session.resume(now);
    }
    session.update(now);
    RunRecoveryEntry resumed{entry->id, session.run()};
    // Only the offer loses the entry; the file is not touched here.
    m_entries.removeIf([&](const RunRecoveryEntry& e) { return e.id == id; });
    return resumed;
}

const RunRecoveryEntry* RecoveredRuns::find(const QString& id) const {
    // The pointer points into m_entries and is valid only until that list next changes. This is
    // why each caller finishes reading the entry before removing or replacing it.
    for (const RunRecoveryEntry& entry : m_entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// The choice is made even when the file keeps the entry: the run is then
// offered again at the next start rather than recorded twice now.
bool RecoveredRuns::drop(const QString& id) {
    m_entries.removeIf([&](const RunRecoveryEntry& e) { return e.id == id; });
    if (m_file.remove(id))
        return true;
    // The entry is already out of the offer; only the file error is kept.
    m_error = m_file.lastError();
    return false;
}
