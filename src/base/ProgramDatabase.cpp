#include "base/ProgramDatabase.h"

#include "base/TProgramOptions.h"
#include "dataset/ConnectionSettings.h"

#include <QFileInfo>

namespace {

QString& sessionPassword() {
    static QString password;
    return password;
}

QString& startDatabase() {
    static QString location;
    return location;
}

QString serverUser() {
    return options->DatabaseUser.isEmpty() ? DefaultDatabaseUser() : options->DatabaseUser;
}

} // namespace

DatabaseConnection ProgramDatabase() {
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
