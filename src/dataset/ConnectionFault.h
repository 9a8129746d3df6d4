#pragma once

#include <QString>

// What the engine's text says of the way to the database, when that is what
// failed rather than a statement.
enum class ConnectionFault {
    None,
    Unreachable,  // no server answers at that address
    LoginRefused, // the server does not know the user and password
    Lost,         // the connection broke off, or the server shut down
};

ConnectionFault ConnectionFaultOf(const QString& engineText);

// The fault in words for people, with what to do; empty for None.
QString ConnectionFaultText(ConnectionFault fault, const QString& location);
