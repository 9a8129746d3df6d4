/*
 * Keeps process-wide state for reopening the program's connection: the reopen function and a count
 * of open transactions, each a function-local static. Only a connection with
 * ConnectionSettings::ConnectionName counts, and only after SetReopen gave a function. MakeReady
 * reopens it when closed before a statement; Recovered reopens it after a Lost fault and says
 * whether a statement may be run again. InTransaction objects raise and lower the count.
 */
#include "dataset/ConnectionRecovery.h"

#include "dataset/ConnectionFault.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseError.h"

namespace {

ConnectionRecovery::Reopen& reopen() {
    static ConnectionRecovery::Reopen function;
    return function;
}

int& transactions() {
    static int open = 0;
    return open;
}

bool isProgramConnection(const QSqlDatabase& db) {
    // An empty std::function tests false, so before SetReopen no connection is treated as the
    // program's.
    return reopen() && db.connectionName() == ConnectionSettings::ConnectionName;
}

void reopenOrThrow() {
    if (const QString failure = reopen()(); !failure.isEmpty())
        throw EDatabaseError(failure);
}

} // namespace

namespace ConnectionRecovery {

void SetReopen(Reopen function) {
    reopen() = std::move(function);
}

void MakeReady(const QSqlDatabase& db) {
    if (isProgramConnection(db) && !db.isOpen())
        reopenOrThrow();
}

bool Recovered(const QSqlDatabase& db, const EDatabaseError& failure) {
    if (!isProgramConnection(db) || ConnectionFaultOf(failure.message()) != ConnectionFault::Lost)
        return false;
    reopenOrThrow();
    // Reopened either way; with a transaction open the caller's transaction went with the lost
    // connection, so repeating its one failed statement is refused.
    return transactions() == 0;
}

InTransaction::InTransaction() {
    ++transactions();
}

InTransaction::~InTransaction() {
    --transactions();
}

} // namespace ConnectionRecovery
