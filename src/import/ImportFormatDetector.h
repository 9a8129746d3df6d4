#pragma once

#include "import/ImportFormat.h"
#include "import/TextEncoding.h"

class QIODevice;

// Tells a file's format from its first bytes: a JSON array is a Timewarrior
// export, BEGIN:VCALENDAR a KTimeTracker calendar; a CSV header is the format whose required
// columns it has all of, a CSV of some other layout when it has none. Only peeks: the file's place
// is where it was, so a pipe can be read after it.
class ImportFormatDetector {
public:
    static ImportFormat detect(QIODevice& file, TextEncoding encoding = TextEncoding::Detect);
};
