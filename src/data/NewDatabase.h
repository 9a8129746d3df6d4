#pragma once

#include <QString>

struct DatabaseConnection;

// Makes a new database with every table and column of this release, as a file
// or on a server. Used by the set-up tool, by the
// program when the person asks for a new database, and by the tests.
namespace NewDatabase {

// Whether each write waits for the disk. A database kept for real work does; one
// made only to be read once or thrown away need not, and is made many times quicker.
enum class Writes { Forced, Unforced };

// Fails, with the reason in `error`, when the database exists or cannot be made.
bool create(const DatabaseConnection& database, QString& error, Writes writes = Writes::Forced);

// As create, and for a file makes its folder first when it is missing. Fails
// with the reason in words when the path names a folder or the folder cannot
// be made.
bool make(const DatabaseConnection& database, QString& error);

// Removes the database: a file, or a database on a server, which no one may
// have open. Fails with the engine's reason in `error`.
bool drop(const DatabaseConnection& database, QString& error);

} // namespace NewDatabase
