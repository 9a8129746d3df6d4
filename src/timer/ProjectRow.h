#pragma once

#include <QString>

// One row of the task timer's projects grid. A row that holds no project (left
// when a load finds none) shows nothing, not even a check box.
struct ProjectRow {
    QString clientName;
    QString projectName;
    QString startTime; // start of the current or last run, as shown
    QString endTime;   // end of the last run, as shown
    QString duration;  // elapsed time of the current or last run, as shown
    QString rateText;
    QString projectKey;
    QString clientKey;
    bool billable = true;

    bool holdsProject() const { return !projectKey.isEmpty(); }
};
