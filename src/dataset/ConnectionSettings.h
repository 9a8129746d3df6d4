#pragma once

#include <QString>

// The driver and the program's one connection; where the database is and who
// opens it is a DatabaseConnection.
namespace ConnectionSettings {

inline const QString DriverName = QStringLiteral("QIBASE");
inline const QString ConnectionName = QStringLiteral("SQLConnection");
inline const QString DatabaseFileName = QStringLiteral("quorvanedb.fdb");
// Texts travel as UTF-8 whatever the database's default character set.
inline const QString ConnectOptions = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");

// The database file inside a data folder given with or without a trailing separator.
QString databasePath(const QString& dataLocation);

} // namespace ConnectionSettings
