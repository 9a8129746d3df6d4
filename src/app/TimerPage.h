#pragma once

// The page on the main window's first tab. It offers Timer, PauseAction,
// InterruptAction, GetTimerHint(), CloseQuery() and OnTimerActiveChange.
#include "timer/TProjectTimerFrame.h"
using TTimerPage = TProjectTimerFrame;
