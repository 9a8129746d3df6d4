#pragma once

#include <QString>

struct CommandSpec;

// The texts of help: the program's, a command's, and the answer to a
// command that does not exist.
namespace CommandHelp {

QString Overview();
QString Of(const CommandSpec& spec);
QString UnknownCommand(const QString& name);
QString Version();

} // namespace CommandHelp
