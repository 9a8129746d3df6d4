#include "data/ChangeFailure.h"

#include "dataset/DatabaseError.h"
#include "dataset/ERecordConflict.h"

#include <QSqlError>
#include <QSqlQuery>

QString EngineErrorText(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

void ThrowChangeFailure(const QSqlQuery& query, bool expired) {
    if (expired)
        throw ERecordConflict(ERecordConflict::Reason::Held);
    // The engine's update conflict: a row changed and committed by someone
    // else after the caller's transaction began.
    if (query.lastError().nativeErrorCode() == QLatin1String("-913"))
        throw ERecordConflict(ERecordConflict::Reason::Changed);
    throw EDatabaseError(EngineErrorText(query.lastError()));
}
