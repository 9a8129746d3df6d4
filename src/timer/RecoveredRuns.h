#pragma once

#include "timer/RunRecoveryFile.h"
#include "timer/TimerSession.h"

#include <optional>

// The runs found in the recovery file at start-up and the three things the user
// may do with each: record it until its last known moment, time it again, or
// drop it. An entry leaves the file only once its choice has been carried out.
class RecoveredRuns {
public:
    RecoveredRuns(RunRecoveryFile& file, const QList<RunRecoveryEntry>& entries);

    const QList<RunRecoveryEntry>& entries() const { return m_entries; }

    // Entries whose timesheet row is in the database already (the program ended
    // between writing the row and taking the entry out) are taken out of the
    // file; returns the others. Throws EDatabaseError when it cannot look.
    static QList<RunRecoveryEntry> unrecorded(RunRecoveryFile& file,
                                              const QList<RunRecoveryEntry>& entries);

    // The run as Stop would have left it at its last known moment.
    static TimerRun stoppedAtLastKnownMoment(const TimerRun& run);

    // Writes the run's timesheet row under the entry's key, then drops its entry. False when either
    // failed (lastError tells why); the run stays on offer only when its row
    // was not written.
    bool record(const QString& id);
    // The same on another project, when the run's own was deleted meanwhile.
    bool recordOn(const QString& id, const TimerRun& project);
    // Whether the last record failed because someone else deleted the run's project.
    bool projectGone() const { return m_projectGone; }
    // Applies the answer about the time the person was away, which the run holds
    // when the program ended while they were away or before they answered.
    // Stopping writes the run's row as it was when they left. False when the
    // answer could not be carried out (lastError tells why): the run is then no
    // longer offered now, and its question comes back at the next start.
    bool settleAway(const QString& id, AwayAnswer answer);
    bool discard(const QString& id);
    // The run to time again from its original start. An interruption open at
    // the crash ends at the last known moment; the time since then is a pause
    // when `gapIsPause`. The entry stays for the page that carries the run on.
    std::optional<RunRecoveryEntry> resume(const QString& id, bool gapIsPause,
                                           const QDateTime& now);

    QString lastError() const { return m_error; }

private:
    const RunRecoveryEntry* find(const QString& id) const;
    bool writeRow(const QString& id, const TimerRun& stopped);
    void withdraw(const QString& id);
    bool drop(const QString& id);

    RunRecoveryFile& m_file;
    QList<RunRecoveryEntry> m_entries;
    QString m_error;
    bool m_projectGone = false;
};
