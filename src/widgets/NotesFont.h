#pragma once

#include <QFont>

// The fixed-pitch font of the notes and description memos: Courier New 9 pt, or
// the system's typewriter font where that is missing.
QFont NotesFont();
