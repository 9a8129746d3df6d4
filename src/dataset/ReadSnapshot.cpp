#include "dataset/ReadSnapshot.h"

#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseError.h"
#include "dataset/FirebirdErrorText.h"

#include <QSqlDriver>
#include <QVariant>

namespace {

// Reads only, so it waits for nobody and nobody waits for it.
const char SnapshotParameters[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency,
                                   isc_tpb_nowait};

} // namespace

std::shared_ptr<ReadSnapshot> ReadSnapshot::begin(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        throw EDatabaseError(QStringLiteral("The database connection is not open."));
    // The handle is read as the Firebird driver's, and texts are taken as UTF-8.
    if (db.driverName() != ConnectionSettings::DriverName)
        throw EDatabaseError(QStringLiteral("The connection uses the driver %1, not %2.")
                                 .arg(db.driverName(), ConnectionSettings::DriverName));
    if (!db.connectOptions().contains(ConnectionSettings::ConnectOptions, Qt::CaseInsensitive))
        throw EDatabaseError(QStringLiteral("The connection does not exchange texts as UTF-8 (%1).")
                                 .arg(ConnectionSettings::ConnectOptions));
    std::shared_ptr<ReadSnapshot> snapshot(new ReadSnapshot);
    snapshot->m_db = db.driver()->handle().value<isc_db_handle>();
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &snapshot->m_transaction, 1, &snapshot->m_db,
                              short(sizeof SnapshotParameters), SnapshotParameters))
        throw EDatabaseError(FirebirdErrorText(status));
    return snapshot;
}

// Nothing was written: the commit only lets the transaction go.
ReadSnapshot::~ReadSnapshot() {
    ISC_STATUS_ARRAY ignored;
    if (m_transaction)
        isc_commit_transaction(ignored, &m_transaction);
}
