#pragma once

#include "cli/CommandSpec.h"

// start, stop, pause, resume and status: the task timer of the running
// program, worked through its page.
namespace TimerCommands {

CommandSpec StartSpec();
CommandSpec StopSpec();
CommandSpec PauseSpec();
CommandSpec ResumeSpec();
CommandSpec StatusSpec();

} // namespace TimerCommands
