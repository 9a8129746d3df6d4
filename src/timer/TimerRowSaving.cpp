/*
 * Sends a stopped run's timesheet row through the writer and deals with refusals. Write loops on
 * failure. If the file was replaced it warns and stops. If the project was deleted it offers
 * another project. Otherwise it asks whether to try again now, then retries the pending rows.
 * ShowPending then reports how many rows wait and starts or stops a one-minute timer that calls
 * WritePending. When a retry succeeds, WritePending tells the recovery keeper. CloseQuery uses the
 * same retry to decide whether the page may close at once or must ask first.
 */
#include "timer/TimerRowSaving.h"

#include "data/DatabaseFailureText.h"
#include "data/TdmData.h"
#include "dataset/ConnectionFault.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "timer/RecordElsewhereQuestion.h"
#include "timer/RunRecoveryKeeper.h"

#include <QTimer>

namespace {

constexpr int MinuteInterval = 60000;

} // namespace

TimerRowSaving::TimerRowSaving(RunRecoveryKeeper& recovery, QObject* parent)
    : QObject(parent), m_recovery(recovery), m_writeAgain(new QTimer(this)) {
    // Sets one minute between automatic retries of the rows that wait.
    m_writeAgain->setInterval(MinuteInterval);
    m_writeAgain->setObjectName(QStringLiteral("WriteAgain"));
    connect(m_writeAgain, &QTimer::timeout, this, &TimerRowSaving::WritePending);
}

bool TimerRowSaving::Write(const TimerRun& run) {
    // The row is written under the recovery entry's id. A later moveTo or writePending then refers
    // to the same row.
    const QString key = m_recovery.Id();
    bool written = m_writer.write(key, run, Clock::nowDateTime());
    while (!written) {
        // Once the file has been replaced, retrying cannot help. The loop ends with written still
        // false, and the run stays in recovery.
        if (m_writer.fileReplaced()) {
            ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                        QStringLiteral("The timesheet of this run was not saved. The run is kept "
                                       "and offered again when Quorvane starts next.\r\n\r\n") +
                            m_writer.lastError(),
                        OkButton);
            break;
        }
        // A deleted project leads to the question of another project, and any other failure leads
        // to the retry question. A "no" to either ends the loop and leaves the row pending.
        if (m_writer.projectGone(key) ? !RecordElsewhere(key) : !TryAgainNow())
            break;
        written = m_writer.writePending();
    }
    // Runs whether or not the row went in, so a refused row starts the minute timer and shows up
    // in the status bar.
    ShowPending();
    // The week, the targets and the budgets see the run's row.
    if (written && dmData)
        dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
    return written;
}

bool TimerRowSaving::TryAgainNow() {
    // The engine's text can mislead (a full disk reads as a missing table).
    const QString reason = m_writer.lastError().isEmpty()
                               ? QStringLiteral("The database cannot be reached.")
                               : m_writer.lastError();
    const QString failed =
        QStringLiteral("The timesheet of this run could not be written to the database.");
    // A server away takes nobody's help to come back: the writer connects
    // again by itself at every try, and the tries go on every minute.
    if (ConnectionFaultOf(reason) != ConnectionFault::None) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                    failed +
                        QStringLiteral("\r\n\r\nThe run is kept and is written by itself "
                                       "as soon as the database answers again; until then "
                                       "the status bar shows how many runs wait.\r\n\r\n") +
                        DatabaseErrorText(reason),
                    OkButton);
        return false;
    }
    return ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                       failed + QStringLiteral("\r\n\r\nThe run is kept and will be written as "
                                               "soon as the database takes it; until then the "
                                               "status bar shows how many runs wait. Do you want "
                                               "to try again now?\r\n\r\nDetail: %1")
                                    .arg(reason),
                       YesButton | NoAnswerButton) == YesButton;
}

// The run's project was deleted by someone else while it was timed: the
// person records it on another project, or it waits in the recovery file and
// is offered again at the next start.
bool TimerRowSaving::RecordElsewhere(const QString& key) {
    if (!RecordElsewhereWanted(m_writer.lastError()))
        return false;
    // When the page has set no ProjectChoice, the run is not moved and stays pending.
    const std::optional<TimerRun> project = ProjectChoice ? ProjectChoice() : std::nullopt;
    if (!project)
        return false;
    // After the move, the loop in Write calls writePending, which tries the row again under the
    // chosen project.
    m_writer.moveTo(key, *project);
    return true;
}

bool TimerRowSaving::WritePending() {
    // The check is short-circuited: with nothing pending, no write is attempted and the result
    // counts as written.
    const bool written = m_writer.pendingCount() == 0 || m_writer.writePending();
    // The recovery keeper is told only when no row waits any more.
    if (written)
        m_recovery.PendingWritten();
    ShowPending();
    return written;
}

void TimerRowSaving::ShowPending() {
    const int pending = m_writer.pendingCount();
    emit notice(pending == 0 ? QString()
                             : QStringLiteral("Timesheets not saved yet: %1").arg(pending));
    // The isActive check means a timer that is already running is not restarted, so repeated calls
    // do not keep pushing the next retry back by a minute.
    if (pending == 0)
        m_writeAgain->stop();
    else if (!m_writeAgain->isActive())
        m_writeAgain->start();
}

bool TimerRowSaving::CloseQuery() {
    // If every waiting row goes in, the page closes without a question.
    if (WritePending())
        return true;
    // The question says whether the recovery keeper still holds the runs, which decides whether
    // closing loses them.
    const QString fate =
        m_recovery.Kept()
            ? QStringLiteral("They are kept and offered again when Quorvane starts next.")
            : QStringLiteral("They could not be kept either and are lost if you close now.");
    return ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                       QStringLiteral("%1 timesheet(s) could not be written to the database. %2 "
                                      "Close anyway?\r\n\r\nDetail: %3")
                           .arg(m_writer.pendingCount())
                           .arg(fate, m_writer.lastError()),
                       YesButton | NoAnswerButton) == YesButton;
}
