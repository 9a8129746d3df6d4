#pragma once

#include <QList>

class ExportSheet;

// Column widths of a document page in twips (1/1440 inch): each column as wide
// as its longest line (within reason), all of them fitted to an A4 page,
// turned sideways when the columns need it.
struct ExportPageColumns {
    explicit ExportPageColumns(const ExportSheet& sheet);

    bool landscape = false;
    int pageWidth = 0;  // twips
    int pageHeight = 0; // twips
    QList<int> widths;  // twips

    static constexpr int Margin = 1134; // 2 cm
};
