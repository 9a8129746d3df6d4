#pragma once

#include "cli/CommandSpec.h"

// help [COMMAND] and version.
namespace HelpCommands {

CommandSpec HelpSpec();
CommandSpec VersionSpec();

} // namespace HelpCommands
