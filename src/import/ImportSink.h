#pragma once

#include "import/ImportError.h"
#include "import/ImportRow.h"

// Takes a reader's rows one at a time, so that a file of any size never has to
// be held whole: the preview counts and sums, the importer writes.
class ImportSink {
public:
    virtual ~ImportSink() = default;
    virtual void row(const ImportRow& row) = 0;
    virtual void badRow(const ImportError& error) = 0;
};
