#include "dataset/TransactionCommit.h"

#include "dataset/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

void CommitTransaction(QSqlDatabase& db) {
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        const QString error = commit.lastError().text();
        db.rollback();
        throw EDatabaseError(error);
    }
    // The driver still holds the transaction's handle: it lets it go, and
    // the engine, which has already ended the transaction, says so.
    db.commit();
}
