#pragma once

#include <QString>
#include <QStringList>

// After the office load: the journals of the people against the database.
// Every stopped run is one row of its person, or still waits in that person's
// recovery file; no row is doubled or unknown; every edit that landed left its
// token exactly once and every refused one none. Prints the figures and each
// fault found; true when none was.
bool CheckOfficeLoad(const QStringList& personFolders);
