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
    RunRecoveryKeeper(RunSource run, QObject* parent);

    // A new run gets a key of its own; a recovered one keeps its key.
    void Begin(const QString& id = QString());
    void Save();
    // For typing: one write a few seconds after the last change.
    void SaveSoon();
    // After Stop: the entry goes once its row is in the database.
    void Stopped(bool written);
    // The rows refused earlier are now in the database.
    void PendingWritten();

private:
    RunRecoveryFile m_file;
    RunSource m_run;
    QTimer* m_soon;
    QString m_id;
    QStringList m_unwritten; // keys of stopped runs whose rows wait
    bool m_warned = false;
};
