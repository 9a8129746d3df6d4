#pragma once

#include <QString>

// Whether the task timer asks about time the person was away, and after how
// many minutes without input. Kept in awaytime.ini in the program folder.
struct AwaySettings {
    static constexpr int MinIdleMinutes = 1;
    static constexpr int MaxIdleMinutes = 240;

    bool enabled = true;
    int idleMinutes = 10;

    static QString FileName();
    // A missing file, or a value that is not one, gives the default.
    static AwaySettings Load();
    // False with the reason when the file cannot be written.
    bool Save(QString& error) const;
};
