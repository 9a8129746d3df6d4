#pragma once

#include <QString>

// Whether the file opens as a database holding the program's tables: the empty
// text when it does, else why not.
QString CheckQuorvaneDatabase(const QString& file);
