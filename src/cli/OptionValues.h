#pragma once

#include "platform/Duration.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>

class CommandArguments;

// The typed values of options, read the same way by every command. Each
// throws UsageError naming the option when its value cannot be read, and
// gives nothing when the option was not given.
namespace OptionValues {

// A day: YYYY-MM-DD, "today" or "yesterday".
std::optional<QDate> Day(const CommandArguments& arguments, const QString& option);
// A local moment: YYYY-MM-DD HH:MM[:SS] (a T may stand for the blank), or a
// time of day HH:MM[:SS] for today.
std::optional<QDateTime> Moment(const CommandArguments& arguments, const QString& option);
// A length: hours, H:MM or H:MM:SS as the dialogs take it, or ISO 8601 (PT1H30M).
std::optional<Duration> Length(const CommandArguments& arguments, const QString& option);
// One of the option's choices, compared without regard to letter case;
// returns it as listed.
std::optional<QString> Choice(const CommandArguments& arguments, const QString& option);
// A comma-separated list with blanks around the items dropped.
QStringList Items(const CommandArguments& arguments, const QString& option);

} // namespace OptionValues
