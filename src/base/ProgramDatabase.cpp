#include "base/ProgramDatabase.h"

#include "base/TProgramOptions.h"
#include "dataset/ConnectionSettings.h"

namespace {

QString& sessionPassword() {
    static QString password;
    return password;
}

} // namespace

DatabaseConnection ProgramDatabase() {
    if (options->DatabaseServer.isEmpty())
        return DatabaseConnection::embedded(
            ConnectionSettings::databasePath(options->DataLocation));
    const QString user =
        options->DatabaseUser.isEmpty() ? DefaultDatabaseUser() : options->DatabaseUser;
    return {options->DatabaseServer, user, sessionPassword()};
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
