#pragma once

#include "cli/CommandSpec.h"

// report: the custom timesheet report, chosen as in its dialog, written as
// the preview's Save writes it: PDF or one of the report's exports.
namespace ReportCommand {

CommandSpec Spec();

} // namespace ReportCommand
