#pragma once

#include <QList>

class ExportSheet;

// What a column of a document table needs across the page, in ems of the
// export's typeface: its widest word, below which a word would break, and its
// widest line, beyond which the room is of no use. Captions and totals count
// in bold.
struct ExportColumnNeed {
    double word = 0;
    double line = 0;

    // Every row's words count, so none breaks; the lines of the first rows
    // stand for the rest, as the room they ask for is only a preference.
    static QList<ExportColumnNeed> measure(const ExportSheet& sheet);
    // A column of a caption and texts as long as the one given.
    static ExportColumnNeed of(const QString& caption, const QString& text);
};
