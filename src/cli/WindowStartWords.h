#pragma once

#include <QStringList>

// The words of a start that opens the window rather than running a command:
// "--tray", and the options Qt's own applications take (-platform offscreen,
// --style=Fusion, ...), which Qt reads itself. Anything else is a mistake the
// person should hear about, not a window that opens as if nothing was typed.
namespace WindowStartWords {

// Whether the words start the program in the notification area. Throws
// UsageError for a word neither the program nor Qt takes.
bool Tray(const QStringList& words);

} // namespace WindowStartWords
