#pragma once

#include "dataset/DatabaseConnection.h"

// The database the options name: the file in DataLocation, or the server
// database with its user and the password given for this session. While the
// data module has a database open, that one: a database chosen in the options
// meanwhile is opened at the next start, and until then backups, restores and
// every tool act on the one the program works in.
DatabaseConnection ProgramDatabase();

// Said by the data module as it opens a database and as it lets it go.
void HoldOpenDatabase(const DatabaseConnection& database);
void ReleaseOpenDatabase();

// The database given at start (--database): a server's "host[/port]:path",
// a database file or its folder; it takes the options' place for this run.
void SetStartDatabase(const QString& location);
// That location; empty when the options name this run's database.
QString StartDatabase();

// The server's password for this session, held in memory only: from the
// desktop's secret store or asked for at start.
void SetServerPassword(const QString& password);
QString ServerPassword();

// The user a server login takes when the options name none: the desktop's.
QString DefaultDatabaseUser();
