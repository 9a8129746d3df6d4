#pragma once

#include <QString>

struct CommandSpec;
struct OptionSpec;

// The texts of help: the program's, a command's, and the answer to a
// command that does not exist.
namespace CommandHelp {

QString Overview();
QString Of(const CommandSpec& spec);
// An option's help with the values it takes, when it names them.
QString OptionText(const OptionSpec& option);
QString UnknownCommand(const QString& name);
QString Version();

} // namespace CommandHelp
