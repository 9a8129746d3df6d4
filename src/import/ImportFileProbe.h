#pragma once

#include "import/ImportFormat.h"
#include "import/TextEncoding.h"

#include <QStringList>

class QIODevice;

// What the start of a file tells before it is read: its format, its encoding
// and, for a CSV, the names in its header, to map columns by. Only peeks at
// the file, as the format detector does.
struct ImportFileProbe {
    ImportFormat format = ImportFormat::Unknown;
    // As found in the first lines, or as given; UTF-8 while they are all ASCII.
    TextEncoding encoding = TextEncoding::Utf8;
    QStringList columns;

    static ImportFileProbe Probe(QIODevice& file, TextEncoding encoding = TextEncoding::Detect);
};
