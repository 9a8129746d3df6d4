#pragma once

#include <QString>

#include <functional>

// Opens a file with the program the desktop has for its type. Tests replace
// the opener so no program starts.
bool OpenWithDesktop(const QString& fileName);

using DesktopOpener = std::function<bool(const QString& fileName)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);
