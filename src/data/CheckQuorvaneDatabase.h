#pragma once

#include <QString>

struct DatabaseConnection;

// Whether the database opens and holds the program's tables and columns, as
// far as the upgrade does not add them: the empty text when it does, else why
// not.
QString CheckQuorvaneDatabase(const DatabaseConnection& database);
