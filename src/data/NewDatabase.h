#pragma once

#include <QString>

// Makes a new database file with the four base tables. Used by the set-up step
// and by the tests; the program itself never creates its database.
namespace NewDatabase {

// Fails, with the reason in `error`, when the file exists or cannot be made.
bool create(const QString& filePath, QString& error);

} // namespace NewDatabase
