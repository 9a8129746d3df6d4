#pragma once

#include "platform/DateTime.h"

#include <QList>
#include <QString>

// The runs being timed at this moment, kept in the database (TIMERRUN) while
// they run, so that someone about to delete a project or a client learns who
// is timing on it. A program that ended without stopping its run leaves its
// row until that run is stopped or recorded; the rows are a warning, never a lock.
namespace RunningTimers {

struct Run {
    QString person;
    TDateTime started = 0.0;
};

// The run with this key (its recovery entry's) times the project of the
// client. Nothing is said when the database cannot be reached: the timer
// never waits for it.
void Announce(const QString& key, const QString& projectKey, const QString& clientKey,
              const QString& person, TDateTime started);
// The run stopped.
void Withdraw(const QString& key);
// At the person's start nothing of theirs is timed yet: rows left by their
// program that ended without stopping its run (a crash, a power cut) would name
// a run nobody times. A run taken up again from the recovery file is announced
// anew. Someone timing under the same name on another computer at that moment
// loses only the warning, never the run.
void ForgetPerson(const QString& person);

// The runs on the project or its sub-projects; on the client's projects, or
// the client itself. Throws EDatabaseError.
QList<Run> OnProject(const QString& projectKey);
QList<Run> OnClient(const QString& clientKey);

// Asks whether to delete all the same when anyone times on what is about to
// be deleted ("this project"), naming them; true when nobody does or the
// person agrees. Throws EDatabaseError.
bool AgreeToDelete(const QList<Run>& runs, const QString& what);

// Their rows go with what is deleted: no row points at a missing project.
void ForgetProject(const QString& projectKey);
void ForgetClient(const QString& clientKey);

} // namespace RunningTimers
