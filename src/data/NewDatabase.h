#pragma once

#include <QString>

// Makes a new database file with the four base tables (the program adds the
// others as it opens it). Used by the set-up tool, by the program when the
// person asks for a new database, and by the tests.
namespace NewDatabase {

// Fails, with the reason in `error`, when the file exists or cannot be made.
bool create(const QString& filePath, QString& error);

// As create, and makes the file's folder first when it is missing. Fails with
// the reason in words when the path names a folder or the folder cannot be made.
bool make(const QString& filePath, QString& error);

} // namespace NewDatabase
