#pragma once

#include "import/ImportRow.h"

#include <QCoreApplication>

// What every row must be, whatever its format: a length, an end after its
// start, no more than MaxHours, no negative money. Each reader's rows pass here
// before they count as read.
class ImportCheck {
    Q_DECLARE_TR_FUNCTIONS(ImportCheck)

public:
    static constexpr qint64 MaxHours = 10000;

    // Empty when the row may be imported, else why not in words.
    static QString problem(const ImportRow& row);
};
