#pragma once

#include <QMap>
#include <QString>

class QSqlDatabase;

// The tables and columns this release works with, measured against those of a
// database from elsewhere (a backup about to be restored): the program must be
// able to write every row it writes there, after the upgrade has added what an
// earlier release lacks.
namespace KnownSchema {

// Per table, per column: whether every new row must give it a value (NOT NULL
// without a default).
using Columns = QMap<QString, QMap<QString, bool>>;

// The user tables' columns of an open database. Throws EDatabaseError.
Columns Read(const QSqlDatabase& db);

// Why the program could not work in a database of these tables and columns;
// empty when it can. Throws EDatabaseError when this release's own schema
// cannot be made to compare with.
QString Problem(const Columns& database);

} // namespace KnownSchema
