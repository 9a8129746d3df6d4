#pragma once

#include <QString>

// A row that cannot be read: where it begins and why, in words.
struct ImportError {
    qint64 line = 0;
    QString reason;
};
