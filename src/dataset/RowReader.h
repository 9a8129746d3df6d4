#pragma once

#include "dataset/DatasetRowStore.h"

// Where the rows of a statement come from, a few at a time.
class RowReader {
public:
    virtual ~RowReader() = default;

    // A store for the rows, empty.
    virtual DatasetRowStore emptyRows() const = 0;
    // Adds the rows that come within about maxMSecs (every row when negative),
    // and no more than maxRows of them when that is not negative, to rows;
    // true when every row has come. Throws EDatabaseError.
    virtual bool readRows(DatasetRowStore& rows, int maxMSecs, int maxRows = -1) = 0;
};
