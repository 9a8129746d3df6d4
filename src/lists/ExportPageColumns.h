#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

class ExportSheet;
struct ExportColumnNeed;
struct ExportValue;

// The page and tables of a document export. Columns share the page's width by
// their content, each at least as wide as its widest word; a table too wide
// for that first turns the page sideways, then sets its text smaller, and at
// the smallest size is split into tables of column groups, one after another,
// each with a row of its own captions over one row a record. Every group then
// starts with the record's number in the list and, when narrow enough, its
// first column, so a record is found again in each. The paper is the
// locale's: Letter where US units are used, else A4.
struct ExportPageColumns {
    explicit ExportPageColumns(const ExportSheet& sheet);
    // needs holds the sheet's columns; numberNeed what its record numbers need.
    ExportPageColumns(const QList<ExportColumnNeed>& needs, const ExportColumnNeed& numberNeed,
                      bool letter);

    static constexpr int RecordNumber = -1; // a group's column of record numbers

    struct Group {
        QList<int> columns; // the sheet's columns, or RecordNumber
        QList<int> widths;  // twips, one a column
    };

    bool landscape = false;
    int pageWidth = 0;  // twips (1/1440 inch)
    int pageHeight = 0; // twips
    int fontSize = 0;   // half-points, of the tables' text
    // One group of every column unless the table had to be split.
    QList<Group> groups;

    bool split() const { return groups.size() > 1; }
    // The paper, its turn and margins, for a writer of pages.
    QPageLayout pageLayout() const;

    // What a group's column shows: its caption in the heading row, a record's
    // value (row counts from 0) or the totals' value.
    static QString caption(const ExportSheet& sheet, int column);
    static ExportValue value(const ExportSheet& sheet, int row, int column);
    static ExportValue total(const QList<ExportValue>& totals, int column);

    static constexpr int Margin = 1134;    // 2 cm
    static constexpr int CellGap = 70;     // between a cell's edge and its text
    static constexpr int LargestSize = 18; // half-points
    static constexpr int SmallestSize = 12;
};
