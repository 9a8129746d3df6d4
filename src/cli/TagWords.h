#pragma once

#include <QStringList>

class CommandArguments;
struct OptionSpec;

// The tags a command gives a timesheet: "+NAME" words after its other
// arguments, and --tag NAME as often as wanted.
namespace TagWords {

OptionSpec Option();
// Each tag once, the words' first.
QStringList Of(const CommandArguments& arguments);

} // namespace TagWords
