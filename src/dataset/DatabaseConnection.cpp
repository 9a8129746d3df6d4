/*
 * Describes where the database is and who opens it. A location counts as a server's when it starts
 * with a host, an optional "/port" and a colon; server and serverDatabase split it there, and for
 * a file both are empty. addTo registers a Qt connection with the Firebird driver and UTF-8
 * option, and the tool methods give the same login to command-line tools.
 */
#include "dataset/DatabaseConnection.h"

#include "dataset/ConnectionSettings.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Before the first colon: a host name or address, and an optional "/port".
const QRegularExpression ServerPrefix(QStringLiteral("^[A-Za-z0-9._-]+(/[0-9]+)?:"));

// The embedded engine's administrator login, used with no password.
const QString EmbeddedUser = QStringLiteral("SYSDBA");

} // namespace

DatabaseConnection DatabaseConnection::embedded(const QString& file) {
    return {file, EmbeddedUser, QString()};
}

bool DatabaseConnection::namesServer(const QString& location) {
    return ServerPrefix.match(location).hasMatch();
}

QString DatabaseConnection::server() const {
    const QRegularExpressionMatch match = ServerPrefix.match(location);
    // The match ends with the colon, which chopped(1) drops. Example: "host/3050:alias" gives
    // "host/3050", and serverDatabase gives "alias".
    return match.hasMatch() ? match.captured(0).chopped(1) : QString();
}

QString DatabaseConnection::serverDatabase() const {
    const QRegularExpressionMatch match = ServerPrefix.match(location);
    return match.hasMatch() ? location.mid(match.capturedLength()) : QString();
}

QString DatabaseConnection::displayName() const {
    // Only a file path is turned native; a server's path is the server's own and stays as written.
    return onServer() ? location : QDir::toNativeSeparators(location);
}

QSqlDatabase DatabaseConnection::addTo(const QString& connectionName) const {
    // Only registers the connection; opening is left to the caller.
    QSqlDatabase db = QSqlDatabase::addDatabase(ConnectionSettings::DriverName, connectionName);
    db.setDatabaseName(location);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(ConnectionSettings::ConnectOptions);
    return db;
}

QStringList DatabaseConnection::toolLogin() const {
    return {QStringLiteral("-user"), user};
}

QStringList DatabaseConnection::toolEnvironment() const {
    // No password, as for the embedded login, puts nothing in the environment.
    if (password.isEmpty())
        return {};
    return {QStringLiteral("ISC_PASSWORD=") + password};
}
