#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Where the database is and who opens it: a file the embedded engine opens in
// this process, or a database on a Firebird server, "host[/port]:path-or-alias".
// Every opening of the database and every tool run on it takes one of these.
struct DatabaseConnection {
    QString location; // as the engine takes it
    QString user;
    QString password; // a server's only: the embedded engine asks for none

    // The file, opened by the embedded engine as its administrator.
    static DatabaseConnection embedded(const QString& file);
    // Whether a data location names a database on a server rather than a file.
    static bool namesServer(const QString& location);

    bool onServer() const { return namesServer(location); }
    // "host[/port]" and the database's path or alias there; empty for a file.
    QString server() const;
    QString serverDatabase() const;
    // The location for people: a file's native path, else as written.
    QString displayName() const;

    // A Qt connection of that name with these settings, not yet opened.
    QSqlDatabase addTo(const QString& connectionName) const;
    // The login of the engine's command-line tools: the user on the command
    // line, the password in the environment, where other users cannot read it.
    QStringList toolLogin() const;
    QStringList toolEnvironment() const;
};
