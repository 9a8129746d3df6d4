/*
 * Joins a data folder and the database file name, adding a slash only when absent.
 */
#include "dataset/ConnectionSettings.h"

namespace ConnectionSettings {

QString databasePath(const QString& dataLocation) {
    QString folder = dataLocation;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + DatabaseFileName;
}

} // namespace ConnectionSettings
