#pragma once

#include "cli/CommandSpec.h"

// export LIST: the rows of a list page, searched by the page's own searches,
// written by the list exporter in a format of its own or as JSON, to a file
// or to standard output.
namespace ExportCommand {

CommandSpec Spec();

} // namespace ExportCommand
