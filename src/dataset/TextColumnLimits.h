#pragma once

#include "dataset/TextLimit.h"

#include <QSqlDatabase>

// How much text each column of the database's tables holds, as the database
// describes its own tables, so that a file made by an earlier release with
// narrower columns is served too. Read once per connection, and again once the
// connection was opened anew (it may be another file then, as after a restore).
namespace TextColumnLimits {

// The limit of a table's column; none for a column that is not text and for a
// value that comes from no table. Throws EDatabaseError.
TextLimit of(const QSqlDatabase& db, const QString& table, const QString& column);

} // namespace TextColumnLimits
