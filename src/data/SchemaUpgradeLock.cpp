/*
 * Holds a lock on the whole database for as long as the object lives. On an attachment of its own
 * it starts a no-wait snapshot transaction, writes the single row of QUORVANE_UPGRADE and keeps
 * that transaction open, so another program's write to the row fails at once. The constructor
 * retries every 250 ms until it wins or the deadline passes. release() commits and detaches, and
 * it runs both from the destructor and on the timeout path.
 */
#include "data/SchemaUpgradeLock.h"

#include "dataset/DatabaseError.h"
#include "dataset/FirebirdErrorText.h"
#include "platform/BusyNotice.h"

#include <QDeadlineTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <optional>

namespace {

// With nowait, a row held by another transaction makes the update fail at once instead of
// blocking, so the retry loop keeps its own timing.
const char LockParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                               isc_tpb_nowait};

// Made by whichever program first needs it; a second one making it at the same
// moment fails, and finds it there afterwards.
void makeLockTable(const QSqlDatabase& db) {
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE QUORVANE_UPGRADE (UP_ID INTEGER NOT NULL "
                                      "PRIMARY KEY, UP_AT TIMESTAMP)"));
}

bool isConflict(const QString& text) {
    return text.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
           // the row another program made and holds, unseen by this snapshot
           text.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive);
}

} // namespace

SchemaUpgradeLock::SchemaUpgradeLock(const DatabaseConnection& database, int waitLimitMs)
    : m_connectionName(QUuid::createUuid().toString()) {
    QSqlDatabase db = database.addTo(m_connectionName);
    if (!db.open()) {
        const QString error = db.lastError().databaseText();
        // The handle is let go before removeDatabase, which would otherwise find the connection
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw EDatabaseError(error);
    }
    // The engine's raw attachment: TryLock runs its transaction on it through the client API
    // rather than through Qt.
    m_db = db.driver()->handle().value<isc_db_handle>();
    makeLockTable(db);
    const QDeadlineTimer deadline(waitLimitMs);
    // Shown only from the first failed try on, so a lock that is free at once shows nothing.
    std::optional<BusyNotice> waiting;
    while (!TryLock()) {
        if (deadline.hasExpired()) {
            release();
            throw EDatabaseError(
                QStringLiteral("Another Quorvane has been bringing the database up to date for "
                               "%1 seconds and has not finished. Try again later.")
                    .arg(waitLimitMs / 1000));
        }
        if (!waiting)
            waiting.emplace(QStringLiteral("Another Quorvane is bringing the database up to "
                                           "date. Waiting for it to finish ..."));
        QThread::msleep(250);
    }
}

SchemaUpgradeLock::~SchemaUpgradeLock() {
    release();
}

void SchemaUpgradeLock::release() {
    ISC_STATUS_ARRAY ignored;
    // After a failed TryLock m_transaction is 0, so only the attachment is dropped.
    if (m_transaction)
        isc_commit_transaction(ignored, &m_transaction);
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool SchemaUpgradeLock::TryLock() {
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &m_transaction, 1, &m_db, short(sizeof LockParameters),
                              LockParameters))
        throw EDatabaseError(FirebirdErrorText(status));
    // The row is made by the first to lock it.
    const char update[] = "UPDATE OR INSERT INTO QUORVANE_UPGRADE (UP_ID, UP_AT) "
                          "VALUES (1, CURRENT_TIMESTAMP) MATCHING (UP_ID)";
    // Length 0 makes the engine read the text up to its terminating null, in dialect 3. On success
    // the transaction stays open and holds the row until release() commits it.
    if (!isc_dsql_execute_immediate(status, &m_db, &m_transaction, 0, update, 3, nullptr))
        return true;
    const QString text = FirebirdErrorText(status);
    ISC_STATUS_ARRAY ignored;
    isc_rollback_transaction(ignored, &m_transaction);
    m_transaction = 0;
    // Only a conflict means waiting and retrying; any other error is thrown.
    if (!isConflict(text))
        throw EDatabaseError(text);
    return false;
}
