#pragma once

#include "cli/CommandSpec.h"

// import FILE: another tracker's file read, previewed and written as one
// batch, as the window's import does.
namespace ImportCommand {

CommandSpec Spec();

} // namespace ImportCommand
