#pragma once

#include "OfficeJournal.h"
#include "timer/ProjectRow.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <memory>

class QDialog;
class TProjectTimerFrame;

// One person of the office load who works through the program's own windows,
// offscreen: Start and Stop on the timer page (its row saving, recovery entry
// and once-a-minute retry as they run in the program) and Save in the
// timesheet dialog on a shared timesheet. The messages the program shows are
// answered as a person would: Reload on a conflict, Yes to connecting again,
// No or OK otherwise; each is written down and tells the edit's outcome.
class OfficeWindowPerson {
public:
    OfficeWindowPerson(const QString& name, const QString& folder, quint32 seed);
    ~OfficeWindowPerson();

    // As OfficePerson::work.
    bool work(int seconds, int settle);

private:
    void step();
    void startRun();
    void stopRun();
    // Runs kept at their Stop that the page has written since.
    void followWaitingRuns();
    void edit();
    void saveInDialog(QDialog& dialog, const QString& token, QElapsedTimer& took);
    QString outcome(bool saved) const;
    QStringList keptRuns() const;

    QString m_name;
    QString m_recoveryPath;
    OfficeJournal m_journal;
    QRandomGenerator m_random;
    std::unique_ptr<TProjectTimerFrame> m_page;
    QList<ProjectRow> m_projects;
    QString m_runKey;
    QElapsedTimer m_runAge;
    int m_runLength = 0;
    QStringList m_waiting; // runs kept at their Stop, not written yet
    QStringList m_told;    // the messages shown during the current edit
    int m_edits = 0;
};
