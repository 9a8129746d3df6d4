#pragma once

#include "dataset/DatabaseConnection.h"

#include <QByteArray>
#include <QString>

#include <ibase.h>

// An attachment through the client library itself, for what Qt's driver cannot
// ask of it: a database's header settings, given as database parameter items
// after the login. The handle is 0 on failure, with the engine's words in `error`.
isc_db_handle AttachDirectly(const DatabaseConnection& database, const QByteArray& parameters,
                             QString& error);
