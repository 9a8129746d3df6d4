#pragma once

#include <QSqlDatabase>

class QSqlQuery;

// One statement that changes rows, waiting no longer than LockWaitLimit allows
// for rows others hold. Outside a transaction of the caller's the statement
// gets one of its own, committed once the wait is over: a cancelled commit
// inside Qt's own would go unreported, and the change would be lost unseen.
// Made before the statement is prepared, which binds it to a transaction.
class BoundedWrite {
public:
    explicit BoundedWrite(const QSqlDatabase& db);
    // Rolls back a transaction of its own that was not committed.
    ~BoundedWrite();
    BoundedWrite(const BoundedWrite&) = delete;
    BoundedWrite& operator=(const BoundedWrite&) = delete;

    // The statement's exec(); false when it failed or waited too long.
    bool exec(QSqlQuery& query);
    // Whether the statement was stopped for waiting too long.
    bool expired() const { return m_expired; }
    // Commits a transaction of its own; throws EDatabaseError when that fails.
    void commit();

private:
    QSqlDatabase m_db;
    bool m_own = false;
    bool m_expired = false;
};
