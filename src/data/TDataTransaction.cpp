/*
 * Starts a transaction when constructed and rolls it back when destroyed unless Commit ran. Commit
 * clears m_open before committing, so a commit that throws is not rolled back again.
 */
#include "data/TDataTransaction.h"

#include "dataset/ConnectionRecovery.h"
#include "dataset/DatabaseError.h"
#include "dataset/TransactionCommit.h"

#include <QSqlError>

TDataTransaction::TDataTransaction(const QSqlDatabase& db) : m_db(db) {
    ConnectionRecovery::MakeReady(m_db);
    if (!m_db.transaction())
        throw EDatabaseError(m_db.lastError().text());
    m_open = true;
}

TDataTransaction::~TDataTransaction() {
    if (m_open)
        m_db.rollback();
}

void TDataTransaction::Commit() {
    m_open = false;
    CommitTransaction(m_db);
}
