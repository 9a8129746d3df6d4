#pragma once

#include <QList>

class ExportSheet;
struct ExportColumnNeed;

// The page and table of a document export. Columns share the page's width by
// their content, each at least as wide as its widest word; a table too wide
// for that first turns the page sideways, then sets its text smaller, and at
// the smallest size continues a record's columns on further lines of the
// table. The paper is the locale's: Letter where US units are used, else A4.
struct ExportPageColumns {
    explicit ExportPageColumns(const ExportSheet& sheet);
    ExportPageColumns(const QList<ExportColumnNeed>& needs, bool letter);

    bool landscape = false;
    int pageWidth = 0;  // twips (1/1440 inch)
    int pageHeight = 0; // twips
    int fontSize = 0;   // half-points, of the table's text
    int columnCount = 0;
    QList<int> widths; // twips, one a column
    // The first column of each line a record takes in the table: one line,
    // starting at 0, unless the columns had to continue below.
    QList<int> lineStarts;

    int lineCount() const { return int(lineStarts.size()); }
    int lineEnd(int line) const; // one past its last column
    bool wraps() const { return lineStarts.size() > 1; }

    static constexpr int Margin = 1134;    // 2 cm
    static constexpr int CellGap = 70;     // between a cell's edge and its text
    static constexpr int LargestSize = 18; // half-points
    static constexpr int SmallestSize = 12;
};
