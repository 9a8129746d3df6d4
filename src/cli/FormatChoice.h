#pragma once

#include <QList>
#include <QStringList>

#include <utility>

class CommandArguments;

// How the command line names file formats: by their extension, and a format
// whose extension an earlier one has taken by a name of its own.
namespace FormatChoice {

// The names of formats given as (title, extension) pairs, in their order.
QStringList Names(const QList<std::pair<QString, QString>>& formats);

// The position of the format asked for: --format by name, else the extension
// of --out, else `fallback`. Throws UsageError naming the formats there are.
int Chosen(const CommandArguments& arguments, const QStringList& names, const QString& fallback);

} // namespace FormatChoice
