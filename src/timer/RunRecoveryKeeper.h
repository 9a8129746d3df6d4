#pragma once

#include "timer/RunRecoveryFile.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QTimer;

// Keeps one timer page's run in the recovery file while it is timed, so that a
// crash loses at most the time since the last write. A run whose timesheet row
// the database refused stays in the file until the row is in.
class RunRecoveryKeeper : public QObject {
    Q_OBJECT

public:
    using RunSource = std::function<const TimerRun&()>;
    // person: who times the runs, as their entries name them.
    RunRecoveryKeeper(RunSource run, const QString& person, QObject* parent);

    // A new run gets a key of its own; a recovered one keeps its key. The key is
    // also the record key of the run's timesheet row, so that a row written just
    // before a crash is known as written at the next start.
    void Begin(const QString& id = QString());
    QString Id() const { return m_id; }
    // False when the file could not be written.
    bool Save();
    // For the ticks of a run: a write when a minute of the run's clock passed
    // since the last one, so a crash loses at most that minute.
    void SaveEveryMinute();
    // For typing: one write a few seconds after the last change.
    void SaveSoon();
    // After Stop: the entry goes once its row is in the database.
    void Stopped(bool written);
    // The rows refused earlier are now in the database.
    void PendingWritten();
    // Whether every run whose row waits is in the file, and so is offered
    // again at the next start.
    bool Kept() const { return m_notKept == 0; }

private:
    RunRecoveryFile m_file;
    RunSource m_run;
    QString m_person;
    QTimer* m_soon;
    QString m_id;
    QStringList m_unwritten;   // keys of stopped runs whose rows wait
    TDateTime m_savedAt = 0.0; // the run's last update at the last write
    bool m_warned = false;
    bool m_inFile = false; // the file holds the run as an earlier write left it
    int m_notKept = 0;     // stopped runs whose rows wait and that the file lacks
};
