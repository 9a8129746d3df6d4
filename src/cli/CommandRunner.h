#pragma once

#include "cli/CommandContext.h"
#include "cli/CommandOutput.h"

#include <QStringList>

// Carries out a command line in this process, with the program-wide options
// and data module it has: the words from the command's name on, and the
// folder they were typed in. Every error ends up in the output with its exit
// status; nothing is thrown and no window opens.
namespace CommandRunner {

CommandOutput Run(const QStringList& words, const QString& folder, const CommandContext& context);

} // namespace CommandRunner
