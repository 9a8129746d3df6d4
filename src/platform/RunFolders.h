#pragma once

#include "platform/FolderChoice.h"

#include <QString>

// The folders of this run, chosen once from the system (ProgramFolders::Choose)
// for the program folder (ProgramFolder.h), whose state they share: a program
// folder a test set is a portable one.
const ProgramFolders& Folders();
// For a test of an installed program: these folders until the next Set.
void SetFolders(const ProgramFolders& folders);
QString SettingsFolder();
QString DataFolder();
QString SharedFolder();
