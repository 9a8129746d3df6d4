#pragma once

#include <QString>

// The folder of the executable, with a trailing "/". Tests point it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
