#pragma once

#include "dataset/DatasetRowStore.h"

// One entry of a dataset's change log: the row as read and the row as it is now.
struct DatasetChange {
    enum Kind { Insert, Modify, Delete };
    Kind kind = Modify;
    int rowId = 0;
    DatasetRow original; // empty for an insert
    DatasetRow current;  // empty for a delete
};
