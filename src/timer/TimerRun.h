#pragma once

#include "platform/DateTime.h"

#include <QString>

// Everything about one run of a task timer, as a plain value: what is timed, the
// choices that go into its timesheet row, and its times. Copying it keeps the run;
// a page can be given it back to carry on.
struct TimerRun {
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

    TDateTime startMoment = 0.0;   // the moment of Start, not rounded
    TDateTime startTime = 0.0;     // its time of day rounded to the minute
    TDateTime currentMoment = 0.0; // the moment of the last update
    TDateTime endTime = 0.0;       // its time of day rounded to the minute

    // Pauses and interruptions count in whole minutes between moments rounded to
    // the minute; the date is kept, so one that spans midnight counts its true length.
    TDateTime pauseTotal = 0.0;
    TDateTime interruptionTotal = 0.0;
    bool paused = false;
    TDateTime pauseStart = 0.0;
    bool interrupted = false;
    TDateTime interruptionStart = 0.0;

    TDateTime elapsed() const;
    TDateTime pausesAndInterruptions() const;
};
