#pragma once

#include "dataset/ConnectionRecovery.h"

#include <QSqlDatabase>

// A transaction of the program's own on a connection: the statements run while
// it lives take effect together at Commit, or not at all.
class TDataTransaction {
public:
    // Throws EDatabaseError when the transaction cannot start.
    explicit TDataTransaction(const QSqlDatabase& db);
    // Rolls back unless committed.
    ~TDataTransaction();
    TDataTransaction(const TDataTransaction&) = delete;
    TDataTransaction& operator=(const TDataTransaction&) = delete;

    // Throws EDatabaseError when the commit fails; nothing has then taken effect.
    void Commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
    // A read cut off by a lost connection is not run again outside it.
    ConnectionRecovery::InTransaction m_held;
};
