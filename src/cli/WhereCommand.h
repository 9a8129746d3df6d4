#pragma once

#include "cli/CommandSpec.h"

struct ProgramFolders;

// where: the folders this program keeps its files in, and its database.
namespace WhereCommand {

CommandSpec Spec();
// The lines it prints for these folders and the options stored there.
QString Text(const ProgramFolders& folders);

} // namespace WhereCommand
