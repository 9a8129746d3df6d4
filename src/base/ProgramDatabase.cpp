#include "base/ProgramDatabase.h"

#include "base/TProgramOptions.h"
#include "dataset/ConnectionSettings.h"

#include <QFileInfo>

#include <optional>

namespace {

QString& sessionPassword() {
    static QString password;
    return password;
}

QString& startDatabase() {
    static QString location;
    return location;
}

std::optional<DatabaseConnection>& openDatabase() {
    static std::optional<DatabaseConnection> database;
    return database;
}

QString serverUser() {
    return options->DatabaseUser.isEmpty() ? DefaultDatabaseUser() : options->DatabaseUser;
}

} // namespace

DatabaseConnection ProgramDatabase() {
    if (openDatabase())
        return *openDatabase();
    const QString& given = startDatabase();
    if (DatabaseConnection::namesServer(given))
        return {given, serverUser(), sessionPassword()};
    if (!given.isEmpty())
        return DatabaseConnection::embedded(QFileInfo(given).isDir()
                                                ? ConnectionSettings::databasePath(given)
                                                : QFileInfo(given).absoluteFilePath());
    if (options->DatabaseServer.isEmpty())
        return DatabaseConnection::embedded(
            ConnectionSettings::databasePath(options->DataLocation));
    return {options->DatabaseServer, serverUser(), sessionPassword()};
}

void HoldOpenDatabase(const DatabaseConnection& database) {
    openDatabase() = database;
}

void ReleaseOpenDatabase() {
    openDatabase().reset();
}

void SetStartDatabase(const QString& location) {
    startDatabase() = location;
}

QString StartDatabase() {
    return startDatabase();
}

void SetServerPassword(const QString& password) {
    sessionPassword() = password;
}

QString ServerPassword() {
    return sessionPassword();
}

QString DefaultDatabaseUser() {
    return qEnvironmentVariable("USER", QStringLiteral("SYSDBA"));
}
