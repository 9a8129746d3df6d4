#pragma once

#include "platform/DateTime.h"
#include "platform/Duration.h"
#include "timer/ProjectRow.h"

#include <QString>
#include <QStringList>

// Everything about one run of a task timer, as a plain value: what is timed, the
// choices that go into its timesheet row, and its times. Copying it keeps the run;
// a page can be given it back to carry on.
struct TimerRun {
    // What a Start on the grid's row of `project` times, under the category.
    static TimerRun ofProject(const ProjectRow& project, const QString& categoryKey);

    // The project row being timed, taken at Start.
    QString projectKey;
    QString clientKey;
    QString projectName;
    QString clientName;
    double rate = 0.0; // the project's rate as the grid shows it

    // Choices the user may still change while the timer runs.
    QString categoryKey;
    bool billable = true;
    QString notes; // the notes box's text, lines separated by '\n'
    QStringList tags;

    // Local wall-clock times, as the timesheet row keeps them.
    TDateTime startMoment = 0.0;   // the moment of Start, not rounded
    TDateTime startTime = 0.0;     // its time of day rounded to the minute
    TDateTime currentMoment = 0.0; // the moment of the last update
    TDateTime endTime = 0.0;       // its time of day rounded to the minute

    // Lengths are measured between UTC moments: a run across a change of
    // daylight-saving time counts the time that passed, not the clock's jump.
    TDateTime startUtc = 0.0;
    TDateTime currentUtc = 0.0;

    // Pauses and interruptions count in whole minutes between UTC moments rounded
    // to the minute; the date is kept, so one that spans midnight counts its true length.
    TDateTime pauseTotal = 0.0;
    TDateTime interruptionTotal = 0.0;
    bool paused = false;
    TDateTime pauseStartUtc = 0.0;
    bool interrupted = false;
    TDateTime interruptionStartUtc = 0.0;

    // Time the person was away while the run was timing, kept until they say
    // what it was: the moment they left, and the moment they came back (zero
    // while they are still away). Zero when nobody was away.
    TDateTime awayFromUtc = 0.0;
    TDateTime awayUntilUtc = 0.0;

    // The run goes on `other`'s project: its keys, names and rate.
    void takeProjectOf(const TimerRun& other);

    // The worked time: never below zero.
    Duration elapsed() const;
    // The same while the run goes on: a pause or an interruption still open
    // holds it at its start, so a paused clock stands still.
    Duration worked() const;
    Duration pausesAndInterruptions() const;
    // The moment of the last update.
    QDateTime lastKnown() const;
};
