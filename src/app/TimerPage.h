#pragma once

// The page on the main window's first tab. It offers Timer, PauseAction,
// InterruptAction, GetTimerHint() and OnTimerActiveChange.
#include "app/TTimerPlaceholder.h"
using TTimerPage = TTimerPlaceholder;
