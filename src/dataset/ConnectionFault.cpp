/*
 * Sorts engine error texts into kinds of connection fault and words each kind for people.
 * ConnectionFaultOf searches the text, ignoring letter case, for each phrase of a fixed table in
 * turn and returns the fault of the first phrase found; a text containing none of them is None.
 * ConnectionFaultText puts the database location into a message for each fault and returns an
 * empty text for None.
 */
#include "dataset/ConnectionFault.h"

#include <QLatin1String>

namespace {

// A phrase of the engine's message and the fault it signals.
struct KnownText {
    QLatin1String engineSays;
    ConnectionFault fault;
};

// The client library's own words, in any letter case.
const KnownText KnownTexts[] = {
    {QLatin1String("user name and password are not defined"), ConnectionFault::LoginRefused},
    {QLatin1String("unable to complete network request"), ConnectionFault::Unreachable},
    {QLatin1String("failed to establish a connection"), ConnectionFault::Unreachable},
    {QLatin1String("connection lost to database"), ConnectionFault::Lost},
    {QLatin1String("error reading data from the connection"), ConnectionFault::Lost},
    {QLatin1String("error writing data to the connection"), ConnectionFault::Lost},
    {QLatin1String("connection shutdown"), ConnectionFault::Lost},
    {QLatin1String("database shutdown"), ConnectionFault::Lost},
};

} // namespace

ConnectionFault ConnectionFaultOf(const QString& engineText) {
    // Table order decides: a text containing phrases of two entries takes the earlier entry's
    // fault. Example: "... connection lost to database ..." gives Lost.
    for (const KnownText& known : KnownTexts) {
        if (engineText.contains(known.engineSays, Qt::CaseInsensitive))
            return known.fault;
    }
    return ConnectionFault::None;
}

QString ConnectionFaultText(ConnectionFault fault, const QString& location) {
    switch (fault) {
    case ConnectionFault::None:
        // None leaves the switch and falls to the empty text below.
        break;
    case ConnectionFault::Unreachable:
        return QStringLiteral("The database server of %1 cannot be reached. The server may be "
                              "stopped, or this computer not connected to its network.")
            .arg(location);
    case ConnectionFault::LoginRefused:
        return QStringLiteral("The database server of %1 refused the login: the user name or "
                              "the password is wrong.")
            .arg(location);
    case ConnectionFault::Lost:
        return QStringLiteral("The connection to the database %1 was lost. Nothing since the "
                              "last save was written.")
            .arg(location);
    }
    // Reached for None and for any value outside the listed faults.
    return QString();
}
