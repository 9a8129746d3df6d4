#include "data/TDataTransaction.h"

#include "dataset/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

TDataTransaction::TDataTransaction(const QSqlDatabase& db) : m_db(db) {
    if (!m_db.transaction())
        throw EDatabaseError(m_db.lastError().text());
    m_open = true;
}

TDataTransaction::~TDataTransaction() {
    if (m_open)
        m_db.rollback();
}

// Qt's driver forgets its transaction when the commit fails, which would leave
// the transaction running, holding its rows against the next try until the
// connection closes. A COMMIT statement that fails leaves the driver's
// transaction in place, to be rolled back.
void TDataTransaction::Commit() {
    m_open = false;
    QSqlQuery commit(m_db);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        const QString error = commit.lastError().text();
        m_db.rollback();
        throw EDatabaseError(error);
    }
    // The driver still holds the transaction's handle: it lets it go, and
    // the engine, which has already ended the transaction, says so.
    m_db.commit();
}
