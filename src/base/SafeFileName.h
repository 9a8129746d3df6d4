#pragma once

#include <QString>

// A name from the network made into a plain file name that stays inside the
// folder it is joined to: the last path part only, control and invisible
// format characters dropped, anything but letters, digits, blanks and
// ._-+()[]~, replaced by "_", no leading dot, dash or blank, no trailing dot or
// blank, at most 100 characters (the extension kept). Empty when nothing is left.
QString SafeFileName(const QString& name);
