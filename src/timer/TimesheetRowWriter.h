#pragma once

#include "dataset/TClientDataset.h"
#include "timer/TimerRun.h"

#include <QList>
#include <QStringList>

// Turns finished runs into TIMESHEET rows through one dataset that is opened at
// the first write and kept. A row the database refuses is kept and written again
// before the next one, so a run is never lost to a failed write.
class TimesheetRowWriter {
public:
    TimesheetRowWriter();

    // Adds the row of `run`, stopped at `now`, under the record key `key`, and
    // writes every kept row. False when the database refused one; lastError()
    // then tells why. The caller decides the key before, so that it can tell
    // afterwards whether the row went in.
    bool write(const QString& key, const TimerRun& run, TDateTime now);
    // Writes the rows kept from earlier writes.
    bool writePending();

    // The waiting row of the run with this key goes to another project (its
    // keys, names and rate taken from `project`): its own was deleted meanwhile.
    void moveTo(const QString& key, const TimerRun& project);
    // Whether the run with this key waits because its project was deleted.
    bool projectGone(const QString& key) const { return m_gone.contains(key); }

    // Whether the last write was refused because the database file was
    // replaced under the program: no row is written until it starts again.
    bool fileReplaced() const { return m_replaced; }

    int pendingCount() const;
    // Whether TIMESHEET holds the row with this key. Throws EDatabaseError.
    static bool isWritten(const QString& key);
    QString lastError() const { return m_error; }

private:
    struct Row {
        QString key;
        TimerRun run;
        TDateTime stoppedAt;
        bool tried = false; // a write of it failed: it may have gone in all the same
        bool operator==(const Row& other) const { return key == other.key; }
    };
    void append(const Row& row);
    // Writes the rows appended, with their tags; false with m_error set when refused.
    bool writeAppended(const QList<Row>& gone);
    bool refuseReplacedFile();

    TClientDataset m_dataset;
    QList<Row> m_waiting; // rows not known to be in the database
    QString m_error;
    QStringList m_gone; // keys of the runs whose project was deleted meanwhile
    bool m_replaced = false;
};
