#pragma once

#include <QSqlDatabase>

#include <ibase.h>

#include <memory>

// One read-only snapshot transaction on the attachment that Qt's driver
// opened: every statement read in it sees the database as it stood when it
// began, so tables read one after another agree with each other (a project
// and its timesheets committed together are both there or both missing). The
// readers that share it hold it; it ends with the last of them.
class ReadSnapshot {
public:
    // Throws EDatabaseError when the connection is not open, is not the
    // Firebird driver's with texts as UTF-8, or the transaction cannot start.
    static std::shared_ptr<ReadSnapshot> begin(const QSqlDatabase& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    isc_db_handle* attachment() { return &m_db; }
    isc_tr_handle* transaction() { return &m_transaction; }

private:
    ReadSnapshot() = default;

    isc_db_handle m_db = 0;
    isc_tr_handle m_transaction = 0;
};
