#pragma once

#include "dataset/DatabaseConnection.h"

// The database the options name: the file in DataLocation, or the server
// database with its user and the password given for this session.
DatabaseConnection ProgramDatabase();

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
