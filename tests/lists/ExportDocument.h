#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A Word or RTF export read back as a reader lays it out: the page, the size
// of the table's text, and the cells of each table line with their widths.
struct ExportDocument {
    struct Cell {
        QString text;  // line breaks as "\n"
        int width = 0; // twips
        bool bold = false;
    };

    int pageWidth = 0; // twips
    int pageHeight = 0;
    int margin = 0; // the left one
    bool landscape = false;
    int fontSize = 0;    // half-points
    int headerLines = 0; // the captions' lines, one a table
    QList<QList<Cell>> lines;
    QList<bool> heading;    // whether each line is a heading
    QStringList paragraphs; // outside the tables

    // The lines of each table: a heading opens one.
    QList<QList<QList<Cell>>> tables() const;
    // Each record's cells, the captions first, read across the tables in
    // turn: the record numbers a split table opens each with, and the cells
    // a later table repeats from the first one's start, are read once.
    // Empty when the tables do not hold the same records.
    QList<QStringList> records() const;

    static ExportDocument fromRtf(const QByteArray& rtf);
    static ExportDocument fromDocx(const QString& fileName);
};
