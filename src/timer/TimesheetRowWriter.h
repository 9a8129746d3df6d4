#pragma once

#include "platform/TClientDataset.h"
#include "timer/TimerRun.h"

#include <QList>

// Turns finished runs into TIMESHEET rows through one dataset that is opened at
// the first write and kept. A row the database refuses is kept and written again
// before the next one, so a run is never lost to a failed write.
class TimesheetRowWriter {
public:
    TimesheetRowWriter();

    // Adds the row of `run`, stopped at `now`, and writes every kept row. False
    // when the database refused one; lastError() then tells why.
    bool write(const TimerRun& run, TDateTime now);
    // Writes the rows kept from earlier writes.
    bool writePending();

    int pendingCount() const;
    QString lastError() const { return m_error; }

private:
    struct Row {
        QString key;
        TimerRun run;
        TDateTime stoppedAt;
    };
    void append(const Row& row);

    TClientDataset m_dataset;
    QList<Row> m_waiting; // rows not yet in the dataset because it could not be opened
    QString m_error;
};
