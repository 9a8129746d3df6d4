#pragma once

#include "cli/CommandSpec.h"

#include <QDate>

#include <optional>

class CommandArguments;

// The days a command reads rows of: --from and --to, or --period, a preset of
// the dialogs (this-week, last-month, …) up to today. Read alike by every
// command that takes them.
namespace PeriodOptions {

struct Days {
    QDate from;
    QDate to;
};

// --from, --to and --period, as help lists them.
QList<OptionSpec> Specs();

// The days asked for, nothing when none were. --from alone runs up to today.
// Throws UsageError for two periods at once or --to without --from.
std::optional<Days> Read(const CommandArguments& arguments, const QDate& today);

} // namespace PeriodOptions
