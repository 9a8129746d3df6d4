#pragma once

#include "cli/CommandOutput.h"

#include <QStringList>

// Takes a command to where it can be carried out: help and wrong command
// lines here at once; the database's commands to the running program, else
// here with the database opened for them (the program's start waits
// meanwhile); the timer's commands to the running program, which they start
// hidden in the notification area when none runs.
namespace CommandRoute {

CommandOutput Run(int argc, char** argv, const QStringList& words, const QString& folder);

} // namespace CommandRoute
