#pragma once

#include "timer/TimesheetRowWriter.h"

#include <QObject>

#include <functional>
#include <optional>

class QTimer;
class RunRecoveryKeeper;

// The timesheet rows of the page's runs on their way into the database. A row
// the database refuses is kept by the writer and goes in as soon as the
// database takes it: the user is told, may try again at once, and sees how many
// wait; they are tried again every minute and before the page may close.
class TimerRowSaving : public QObject {
    Q_OBJECT

public:
    TimerRowSaving(RunRecoveryKeeper& recovery, QObject* parent);

    // The stopped run's row, under the key its recovery entry has. True when
    // it is in the database.
    bool Write(const TimerRun& run);
    // The rows kept from earlier writes; true when none waits any more.
    bool WritePending();
    // Whether the page may go: every row in, or the user agrees to lose them.
    bool CloseQuery();
    // Tells how many rows wait, and tries them again while any does.
    void ShowPending();

    // Lets the person pick another project for a run whose own was deleted:
    // its keys, names and rate; nothing when they chose none. Set by the page.
    std::function<std::optional<TimerRun>()> ProjectChoice;

signals:
    // The status bar's notice: empty when no row waits.
    void notice(const QString& text);

private:
    // Tells why the row was refused; true when the person wants to try again at once.
    bool TryAgainNow();
    bool RecordElsewhere(const QString& key);

    RunRecoveryKeeper& m_recovery;
    TimesheetRowWriter m_writer;
    QTimer* m_writeAgain; // while rows wait: does the database take them now?
};
