#pragma once

#include "timer/RecoveredRuns.h"

#include <QDialog>
#include <QHash>
#include <QSet>

#include <optional>

class QGroupBox;

// Offers the runs that a crash left behind, one box each, with what the user
// may do with it: time it again, record it until its last known moment, or
// drop it. Runs left undecided stay in the file for the next start.
class RunRecoveryDialog : public QDialog {
    Q_OBJECT

public:
    // `categoryNames` maps the existing categories' keys to their names;
    // `timerProjects` holds the keys of the projects the timer page offers.
    RunRecoveryDialog(RecoveredRuns& runs, const QHash<QString, QString>& categoryNames,
                      const QSet<QString>& timerProjects, QWidget* parent = nullptr);

    // The run to time again on the main page, when the user chose one.
    const std::optional<RunRecoveryEntry>& resumed() const { return m_resumed; }

private:
    QGroupBox* MakeRunBox(int index, const RunRecoveryEntry& entry, const QString& category,
                          bool resumable);
    void Resume(const QString& id, bool gapIsPause);
    void Record(const QString& id);
    void Discard(const QString& id);
    // Shows the outcome in the run's box; closes the dialog once none is left.
    void Decided(const QString& id, const QString& outcome);

    RecoveredRuns& m_runs;
    QHash<QString, QGroupBox*> m_boxes;
    std::optional<RunRecoveryEntry> m_resumed;
};
