#pragma once

#include "cli/CommandSpec.h"

// add PROJECT: a timesheet by hand, with the checks, the end and the amount
// of the timesheet dialog.
namespace AddCommand {

CommandSpec Spec();

} // namespace AddCommand
