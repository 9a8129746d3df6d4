#pragma once

#include "timer/RunRecoveryEntry.h"

#include <optional>

class QWidget;

// At start-up, once the database is open and up to date: reports a damaged
// recovery file and offers the runs found in it. Returns the run the user chose
// to time again on the main page.
std::optional<RunRecoveryEntry> OfferRecoveredRuns(QWidget* parent = nullptr);
