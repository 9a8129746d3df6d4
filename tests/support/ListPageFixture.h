#pragma once

#include "support/ProgramFixture.h"

#include <QDateTime>

// What every list page test starts from: US English formats, no timer
// running, the clock fixed at `now` when one is given, and a fresh program
// folder with its database. Afterwards the C locale and the system clock again.
class ListPageFixture {
public:
    explicit ListPageFixture(const QDateTime& now = QDateTime());

private:
    // Set before the program is made and put back after it is gone.
    struct Settings {
        explicit Settings(const QDateTime& now);
        ~Settings();
        Settings(const Settings&) = delete;
        Settings& operator=(const Settings&) = delete;
    };

    Settings m_settings;
    ProgramFixture m_program;
};
