#pragma once

#include "cli/CommandSpec.h"

// complete -- WORD...: what may be typed at the last word of a command line,
// for the shell's completion: commands, options, their values, the names of
// projects, clients and categories, the lists.
namespace CompleteCommand {

CommandSpec Spec();

} // namespace CompleteCommand
