#include "OfficePerson.h"

#include "OfficeShared.h"
#include "data/TDataTransaction.h"
#include "data/TdmData.h"
#include "dataset/ConnectionFault.h"
#include "dataset/DatabaseError.h"
#include "dataset/ERecordConflict.h"
#include "dataset/RowStamp.h"
#include "dataset/TClientDataset.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "timer/RunRecoveryKeeper.h"
#include "timer/TimerRowSaving.h"

namespace {

QString conflictWord(ERecordConflict::Reason reason) {
    switch (reason) {
    case ERecordConflict::Reason::Changed:
        return QStringLiteral("changed");
    case ERecordConflict::Reason::Deleted:
        return QStringLiteral("deleted");
    case ERecordConflict::Reason::Held:
        break;
    }
    return QStringLiteral("held");
}

} // namespace

OfficePerson::OfficePerson(const QString& name, const QString& journalPath, quint32 seed)
    : m_name(name), m_journal(journalPath), m_random(seed), m_session(false, 0.0),
      m_recovery(new RunRecoveryKeeper([this]() -> const TimerRun& { return m_session.run(); },
                                       name, nullptr)),
      m_rows(new TimerRowSaving(*m_recovery, nullptr)) {
    SetMessageHandler(
        [this](MessageKind kind, const QString&, const QString& text, MessageButtons buttons) {
            note(QStringLiteral("message %1 %2")
                     .arg(int(kind))
                     .arg(text.section(QLatin1Char('\n'), 0, 0)
                              .simplified()
                              .replace(QLatin1Char(' '), QLatin1Char('_'))));
            return (buttons & NoAnswerButton) ? NoAnswerButton : OkButton;
        });
}

OfficePerson::~OfficePerson() {
    delete m_rows;
    delete m_recovery;
}

bool OfficePerson::work(int seconds, int settle) {
    if (!m_journal.open())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
        step();
        OfficeWait(1000 + int(m_random.bounded(2000)));
    }
    if (m_session.running())
        stopRun();
    QElapsedTimer settling;
    settling.start();
    while (!m_waiting.isEmpty() && settling.elapsed() < settle * 1000LL) {
        writePending();
        if (!m_waiting.isEmpty())
            OfficeWait(2000);
    }
    note(QStringLiteral("end pending %1").arg(m_waiting.size()));
    return m_journal.ok();
}

// A run starts or stops, one shared row is edited, and rows kept from a
// failed write are tried again, as the timer page does every minute.
void OfficePerson::step() {
    if (!m_session.running())
        startRun();
    else if (m_runAge.elapsed() >= m_runLength)
        stopRun();
    else
        m_recovery->Save();
    if (m_random.bounded(2) == 0)
        edit(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"),
             Office::ProjectKey(int(m_random.bounded(Office::SharedProjects))),
             QStringLiteral("PR_NOTES"));
    else
        edit(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"),
             Office::TimesheetKey(int(m_random.bounded(Office::SharedTimesheets))),
             QStringLiteral("TS_NOTES"));
    if (!m_waiting.isEmpty())
        writePending();
}

void OfficePerson::startRun() {
    TimerRun project;
    project.projectKey = Office::ProjectKey(int(m_random.bounded(Office::SharedProjects)));
    project.clientKey = Office::ClientKey();
    project.rate = 60;
    project.categoryKey = Office::CategoryKey();
    project.notes = QStringLiteral("run of ") + m_name;
    m_session.start(project, Clock::now());
    m_recovery->Begin();
    m_runAge.start();
    m_runLength = 4000 + int(m_random.bounded(16000));
    note(QStringLiteral("run-start %1").arg(m_recovery->Id()));
}

void OfficePerson::stopRun() {
    const QString key = m_recovery->Id();
    QElapsedTimer took;
    took.start();
    const bool written = m_rows->Write(m_session.stop(Clock::now()));
    m_recovery->Stopped(written);
    if (!written)
        m_waiting << key;
    note(QStringLiteral("run-stop %1 %2 %3")
             .arg(key, written ? QStringLiteral("written") : QStringLiteral("waiting"))
             .arg(took.elapsed()));
}

void OfficePerson::writePending() {
    if (!m_rows->WritePending())
        return;
    for (const QString& key : std::exchange(m_waiting, {}))
        note(QStringLiteral("run-written %1").arg(key));
}

// The dialog's way: the row as read, a moment of typing, then Save with the
// row's stamp as read in one transaction. A conflict is answered Reload (the
// edit is dropped); a lost connection is opened again, as the person is offered.
void OfficePerson::edit(const QString& table, const QString& keyField, const QString& key,
                        const QString& notesField) {
    const QString token = QStringLiteral("%1.%2").arg(m_name).arg(++m_edits);
    QString outcome = QStringLiteral("failed");
    QElapsedTimer took;
    try {
        TClientDataset row;
        row.setCommandText(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = '%3'").arg(table, keyField, key));
        row.setUpdateTable(table, keyField);
        row.setRowStamp(RowStamp::ofKey(keyField));
        row.open();
        if (row.isEmpty())
            throw EDatabaseError(QStringLiteral("The shared row %1 is missing.").arg(key));
        OfficeWait(200 + int(m_random.bounded(1300)));
        took.start();
        row.edit();
        row.setValue(notesField,
                     QString(row.value(notesField).toString() + token + Office::TokenEnd()));
        row.setValue(RowStamp::ofKey(keyField).stampField, Clock::nowDateTime());
        row.post();
        TDataTransaction transaction(row.database());
        row.writeUpdates();
        // Past this point a lost connection leaves it open whether the commit went in.
        outcome = QStringLiteral("unknown");
        transaction.Commit();
        row.mergeChangeLog();
        outcome = QStringLiteral("landed");
    } catch (const ERecordConflict& e) {
        outcome = conflictWord(e.reason());
    } catch (const EDatabaseError& e) {
        if (outcome == QLatin1String("unknown") &&
            ConnectionFaultOf(e.message()) == ConnectionFault::None)
            outcome = QStringLiteral("failed"); // the engine refused the commit
        afterFailure(e.message());
    }
    note(QStringLiteral("edit %1 %2 %3 %4 %5")
             .arg(table, key, token, outcome)
             .arg(took.isValid() ? took.elapsed() : 0));
}

void OfficePerson::afterFailure(const QString& engineText) {
    if (ConnectionFaultOf(engineText) == ConnectionFault::None && dmData->Connection().isOpen())
        return;
    const QString failure = dmData->Reconnect();
    note(QStringLiteral("reconnect %1")
             .arg(failure.isEmpty() ? QStringLiteral("ok") : QStringLiteral("failed")));
}
