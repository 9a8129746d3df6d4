#pragma once

#include "cli/CommandSpec.h"

// projects and categories: the names the timer's commands take, as they are to be typed.
namespace NameCommands {

CommandSpec ProjectsSpec();
CommandSpec CategoriesSpec();

} // namespace NameCommands
