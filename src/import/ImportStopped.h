#pragma once

#include <QString>

// Thrown by a sink that takes no more of a file's rows, saying why in words;
// the reader stops there and fails with it.
struct ImportStopped {
    QString why;
};
