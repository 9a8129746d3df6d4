#pragma once

#include "timer/TimerRun.h"

#include <optional>

class QWidget;

// The project picked in the client/project picker for a run whose own was
// deleted: its keys, names and rate; nothing when none was picked.
std::optional<TimerRun> ChooseOtherProject(QWidget* parent);
