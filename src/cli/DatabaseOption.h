#pragma once

#include <QStringList>

// "--database LOCATION" or "--database=LOCATION", anywhere on the command
// line: this run's database in place of the options' one, a database file,
// its folder, or "host[/port]:path-or-alias" on a server.
namespace DatabaseOption {

// Takes the option out of the words and returns its location, a file's made
// absolute; empty when the words hold none. Throws UsageError when the option
// names no database.
QString Take(QStringList& words);

} // namespace DatabaseOption
