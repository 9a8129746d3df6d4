#pragma once

#include <QString>

struct DatabaseConnection;

// Whether the database opens and holds the program's tables: the empty text
// when it does, else why not.
QString CheckQuorvaneDatabase(const DatabaseConnection& database);
