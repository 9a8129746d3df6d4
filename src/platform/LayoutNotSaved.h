#pragma once

#include <QString>

// Window places and list layouts are conveniences: a file of them that cannot
// be written is told once in a run, in words, and the program goes on.
void TellLayoutNotSaved(const QString& fileName, const QString& reason);
