#pragma once

#include "OfficeJournal.h"
#include "timer/TimerSession.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

class RunRecoveryKeeper;
class TimerRowSaving;

// One person of the office load: times runs on the shared projects through the
// timer's own row saving and recovery entry, and edits shared projects and
// timesheets as the record dialogs do (read, a moment of typing, Save in one
// transaction with the row's stamp), every few seconds, writing down each
// outcome. A message the program would show is written down and answered No.
class OfficePerson {
public:
    OfficePerson(const QString& name, const QString& journalPath, quint32 seed);
    ~OfficePerson();

    // Works for `seconds`, then stops its run and tries for up to `settle`
    // seconds to write the rows that wait. False when the journal cannot be written.
    bool work(int seconds, int settle);

private:
    void step();
    void startRun();
    void stopRun();
    void writePending();
    void edit(const QString& table, const QString& keyField, const QString& key,
              const QString& notesField);
    void afterFailure(const QString& engineText);
    void note(const QString& line) { m_journal.note(line); }

    QString m_name;
    OfficeJournal m_journal;
    QRandomGenerator m_random;
    TimerSession m_session;
    RunRecoveryKeeper* m_recovery;
    TimerRowSaving* m_rows;
    QElapsedTimer m_runAge;
    int m_runLength = 0;   // milliseconds the current run lasts
    QStringList m_waiting; // runs whose rows the database has not taken yet
    int m_edits = 0;
};
