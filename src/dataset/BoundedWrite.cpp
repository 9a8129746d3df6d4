#include "dataset/BoundedWrite.h"

#include "dataset/LockWaitLimit.h"
#include "dataset/TransactionCommit.h"

#include <QSqlQuery>

// The driver starts no second transaction while one is open: a refusal means
// the caller's is.
BoundedWrite::BoundedWrite(const QSqlDatabase& db) : m_db(db), m_own(m_db.transaction()) {}

BoundedWrite::~BoundedWrite() {
    if (m_own)
        m_db.rollback();
}

bool BoundedWrite::exec(QSqlQuery& query) {
    const LockWaitLimit wait(m_db);
    const bool done = query.exec();
    m_expired = !done && wait.expired();
    return done;
}

void BoundedWrite::commit() {
    if (!m_own)
        return;
    m_own = false;
    CommitTransaction(m_db);
}
