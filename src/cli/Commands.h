#pragma once

#include "cli/CommandSpec.h"

#include <QList>

// Every command of the command line, in the order help lists them.
const QList<CommandSpec>& Commands();
const CommandSpec* FindCommand(const QString& name);
