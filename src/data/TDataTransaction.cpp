#include "data/TDataTransaction.h"

#include "platform/DatabaseError.h"

#include <QSqlError>

TDataTransaction::TDataTransaction(const QSqlDatabase& db) : m_db(db) {
    if (!m_db.transaction())
        throw EDatabaseError(m_db.lastError().text());
    m_open = true;
}

TDataTransaction::~TDataTransaction() {
    if (m_open)
        m_db.rollback();
}

void TDataTransaction::Commit() {
    if (!m_db.commit()) {
        const QString error = m_db.lastError().text();
        m_db.rollback();
        m_open = false;
        throw EDatabaseError(error);
    }
    m_open = false;
}
