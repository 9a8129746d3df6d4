#pragma once

#include "platform/FolderChoice.h"

#include <QString>
#include <QStringList>

// The program folder the person ran before this installed program: the one
// scripts/register-desktop.sh linked as ~/.local/bin/quorvane, else the one
// their own menu entry starts. Only a folder that holds its options counts (it
// was run); empty when there is none, or when it is this program's own.
QString EarlierProgramFolder(const FolderFacts& facts);

// The launchers that start that folder's program: the link and the menu entry
// named above, when they point at it.
QStringList LaunchersOf(const QString& programFolder, const FolderFacts& facts);

// The executable an Exec= line of a desktop entry names, as
// register-desktop.sh writes it (quoted, "\" and "%" escaped).
QString DesktopExecProgram(const QString& execValue);
