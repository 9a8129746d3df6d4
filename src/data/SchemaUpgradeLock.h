#pragma once

#include "dataset/DatabaseConnection.h"

#include <ibase.h>

// Lets one program at a time bring a shared database up to date: the one row
// of QUORVANE_UPGRADE, locked in a transaction on an attachment of its own
// for as long as the upgrade runs, whatever the upgrade does with the
// program's connection meanwhile. Another program finds the row
// locked at once (no wait) and waits, with a busy notice saying why, until it
// is free.
class SchemaUpgradeLock {
public:
    // Takes the lock, making its table when missing. Throws EDatabaseError,
    // also when another program holds it longer than waitLimitMs.
    explicit SchemaUpgradeLock(const DatabaseConnection& database, int waitLimitMs = 120000);
    // Commits, freeing the row, and detaches.
    ~SchemaUpgradeLock();
    SchemaUpgradeLock(const SchemaUpgradeLock&) = delete;
    SchemaUpgradeLock& operator=(const SchemaUpgradeLock&) = delete;

private:
    bool TryLock();
    void release();

    QString m_connectionName;
    isc_db_handle m_db = 0;
    isc_tr_handle m_transaction = 0;
};
