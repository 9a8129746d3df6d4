#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class EDatabaseError;

// The program's connection back after the server restarted or the way to it
// broke: the one place every read and write of the program's connection asks,
// so that no page keeps a copy of its own. The data module says how the
// connection opens again; without it nothing is opened again.
namespace ConnectionRecovery {

// Opens the program's connection again: the empty text when it opened, else
// the engine's reason.
using Reopen = std::function<QString()>;
void SetReopen(Reopen reopen);

// Before a statement: the program's connection, left closed by a reconnect
// that failed while the server was away, is opened again. Throws
// EDatabaseError with the engine's reason when it cannot be.
void MakeReady(const QSqlDatabase& db);

// After a statement on the program's connection failed: true when the failure
// was the connection's loss and it is open again, so that a read may run
// once more; false, though it is open again, inside a transaction of the
// caller's, which went with the lost connection. Throws EDatabaseError with the engine's reason
// when it was lost and does not open again; false for any other failure.
bool Recovered(const QSqlDatabase& db, const EDatabaseError& failure);

// While it lives, the caller has a transaction open on the program's connection.
class InTransaction {
public:
    InTransaction();
    ~InTransaction();
    InTransaction(const InTransaction&) = delete;
    InTransaction& operator=(const InTransaction&) = delete;
};

} // namespace ConnectionRecovery
