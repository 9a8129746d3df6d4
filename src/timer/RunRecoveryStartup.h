#pragma once

#include "timer/RunRecoveryEntry.h"

#include <optional>

class QWidget;

// At start-up, once the database is open and up to date. Both first clear the
// person's running-timer rows a program that ended without stopping left behind.

// Reports a damaged recovery file and offers the runs found in it. Returns the
// run the user chose to time again on the main page.
std::optional<RunRecoveryEntry> OfferRecoveredRuns(QWidget* parent = nullptr);

// At a start with nobody to ask: the one run left that can be timed again is
// timed again, the time since it was last known counted as a pause, as the
// recovery dialog offers by default. Several runs, a run whose project or
// category is gone and a question about time away wait for a start with the
// window; so does everything when the database cannot be read.
std::optional<RunRecoveryEntry> ResumeLeftRun();
