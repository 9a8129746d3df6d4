#include "timer/TimesheetRowWriter.h"

#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"
#include "data/ParentRows.h"
#include "data/RunningTimers.h"
#include "data/TDataTransaction.h"
#include "data/TagStore.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"

namespace {

// The notes' lines joined by CR LF pairs, as the other dialogs store them. No pair
// follows the last line: an export would carry it as a line break nobody typed.
QString notesText(const QString& notes) {
    return notes.split(QLatin1Char('\n')).join(QLatin1String("\r\n"));
}

// The client the run's project has now: a run kept across a client change of its
// project (written at the next start, say) goes with its project, as the
// timesheets written before the change did. The run's own client when the
// project names none.
QString currentClientOf(const TimerRun& run) {
    TSQLFilter filter(QStringLiteral("PROJECT"));
    filter.AddEquals(QStringLiteral("PR_PK"), run.projectKey, false, QStringLiteral("AND"));
    TClientDataset project;
    project.setCommandText(filter.GetSelectSQL());
    project.open();
    const QString client =
        project.isEmpty() ? QString() : project.value(QStringLiteral("PR_CL")).toString();
    return client.isEmpty() ? run.clientKey : client;
}

} // namespace

TimesheetRowWriter::TimesheetRowWriter() {
    // Only the columns are needed: the rows written are appended.
    m_dataset.setCommandText(QStringLiteral("SELECT * FROM TIMESHEET WHERE 1 = 0"));
    m_dataset.setUpdateTable(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"));
}

bool TimesheetRowWriter::write(const QString& key, const TimerRun& run, TDateTime now) {
    m_waiting << Row{key, run, now};
    return writePending();
}

// Every waiting row is appended afresh at each try. A row tried before may be in
// already: a commit whose answer the lost connection swallowed went through, and
// writing it again would double it (or be refused for its key for ever).
bool TimesheetRowWriter::writePending() {
    m_error.clear();
    m_gone.clear();
    if (refuseReplacedFile())
        return false;
    QList<Row> gone; // their project was deleted meanwhile: they wait for another
    try {
        m_dataset.open();
        m_dataset.cancelUpdates();
        QList<Row> waiting;
        for (const Row& row : std::as_const(m_waiting))
            if (!row.tried || !isWritten(row.key))
                waiting << row;
        m_waiting = waiting;
        for (const Row& row : std::as_const(m_waiting)) {
            if (ParentRows::Gone(row.run.projectKey, row.run.projectName, QString(), QString())
                    .isEmpty())
                append(row);
            else
                gone << row;
        }
    } catch (const EDatabaseError& e) {
        m_dataset.cancel();
        m_error = e.message();
    }
    if (m_error.isEmpty() && writeAppended(gone)) {
        // Replaced as the rows went in: they are in the file nobody opens again.
        if (refuseReplacedFile()) {
            for (Row& row : m_waiting)
                row.tried = true;
            return false;
        }
        for (const Row& row : std::as_const(m_waiting)) {
            if (!gone.contains(row))
                RunningTimers::Withdraw(row.key);
        }
        m_waiting = gone;
        if (gone.isEmpty())
            return true;
        for (const Row& row : std::as_const(gone))
            m_gone << row.key;
        m_error = QStringLiteral("Someone else deleted the project \"%1\" while the run was "
                                 "timed, so the run cannot be recorded on it.")
                      .arg(gone.first().run.projectName);
        return false;
    }
    for (Row& row : m_waiting)
        row.tried = true;
    // A connection the server broke off is opened again for the next try.
    if (dmData)
        dmData->ReconnectIfLost(m_error);
    return false;
}

// A row and its tags go in together: a run's tags are never lost once its
// row is in, and a row is never in twice for a retry of its tags.
bool TimesheetRowWriter::writeAppended(const QList<Row>& gone) {
    try {
        TDataTransaction transaction(m_dataset.database());
        m_dataset.writeUpdates();
        for (const Row& row : std::as_const(m_waiting)) {
            if (!gone.contains(row) && !row.run.tags.isEmpty())
                TagStore::Set(TaggedRows::Timesheets, row.key, row.run.tags);
        }
        transaction.Commit();
        m_dataset.mergeChangeLog();
        return true;
    } catch (const EDatabaseError& e) {
        m_error = e.message();
        return false;
    }
}

bool TimesheetRowWriter::refuseReplacedFile() {
    m_replaced = dmData && dmData->FileReplaced();
    if (m_replaced)
        m_error = TdmData::FileReplacedText();
    return m_replaced;
}

void TimesheetRowWriter::moveTo(const QString& key, const TimerRun& project) {
    for (Row& row : m_waiting) {
        if (row.key == key)
            row.run.takeProjectOf(project);
    }
    m_gone.removeAll(key);
}

int TimesheetRowWriter::pendingCount() const {
    return int(m_waiting.size());
}

bool TimesheetRowWriter::isWritten(const QString& key) {
    TSQLFilter filter(QStringLiteral("TIMESHEET"));
    filter.AddEquals(QStringLiteral("TS_PK"), key, false, QStringLiteral("AND"));
    TClientDataset row;
    row.setCommandText(filter.GetSelectSQL());
    row.open();
    return !row.isEmpty();
}

void TimesheetRowWriter::append(const Row& row) {
    const TimerRun& run = row.run;
    const Duration elapsed = run.elapsed();
    const auto set = [this](const char* field, const QVariant& value) {
        m_dataset.setValue(QLatin1String(field), value);
    };
    m_dataset.append();
    set("TS_PK", row.key);
    // A time rounded up to midnight takes its day with it.
    set("TS_STARTDATE", WithRoundedDay(run.startMoment));
    set("TS_STARTTIME", run.startTime);
    set("TS_ENDDATE", WithRoundedDay(run.currentMoment));
    set("TS_ENDTIME", RoundToMinute(run.endTime));
    set("TS_DURATION", elapsed.days());
    set("TS_PAUSE", run.pausesAndInterruptions().days());
    set("TS_RATE", run.rate);
    set("TS_BILLABLE", run.billable ? 1 : 0);
    set("TS_AMOUNT", run.billable ? CalcAmount(run.rate, elapsed) : 0.0);
    set("TS_CL", currentClientOf(run));
    set("TS_PR", run.projectKey);
    set("TS_USER", options->Person());
    set("TS_CA", run.categoryKey);
    set("TS_NOTES", notesText(run.notes));
    set("TS_CREATEDATE", row.stoppedAt);
    set("TS_UPDATEDATE", row.stoppedAt);
    m_dataset.post();
}
