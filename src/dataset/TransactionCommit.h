#pragma once

#include <QSqlDatabase>

// Commits the connection's open transaction. Qt's driver forgets its
// transaction when the commit fails, which would leave the transaction
// running, holding its rows against the next try until the connection
// closes; a COMMIT statement that fails leaves it in place, to be rolled back.
// Throws EDatabaseError when the commit fails; nothing has then taken effect.
void CommitTransaction(QSqlDatabase& db);
