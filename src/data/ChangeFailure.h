#pragma once

#include <QString>

class QSqlError;
class QSqlQuery;

// The engine's own words when it gave any, else the driver's.
QString EngineErrorText(const QSqlError& error);

// A change that failed, thrown as the data module's callers expect it:
// ERecordConflict when it waited too long for rows someone else holds
// (expired) or met a row someone else changed meanwhile, else EDatabaseError.
[[noreturn]] void ThrowChangeFailure(const QSqlQuery& query, bool expired);
