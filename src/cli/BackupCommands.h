#pragma once

#include "cli/CommandSpec.h"

// backup and restore FILE --yes, through the data module's own backup and
// restore with their checks and messages.
namespace BackupCommands {

CommandSpec BackupSpec();
CommandSpec RestoreSpec();

} // namespace BackupCommands
