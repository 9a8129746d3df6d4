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
    int headerLines = 0; // the captions' lines, as many as every record takes
    QList<QList<Cell>> lines;
    QStringList paragraphs; // outside the table

    // Each record's cells, its lines one after another.
    QList<QStringList> records() const;

    static ExportDocument fromRtf(const QByteArray& rtf);
    static ExportDocument fromDocx(const QString& fileName);
};
