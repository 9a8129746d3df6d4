#pragma once

#include "lists/ExportDocxWriter.h"

#include <QList>

class ExportSheet;
struct ExportPageColumns;
struct ExportValue;

// The table of a Word document: the captions repeat on every page, and a
// record takes as many lines as the page has, kept together on one page.
class ExportDocxTable {
public:
    ExportDocxTable(ExportDocxWriter& w, const ExportPageColumns& page);

    void write(const ExportSheet& sheet);

private:
    void properties();
    void record(const QList<ExportValue>& values, bool header, bool bold);
    void cell(const ExportValue& value, int left, int right, bool shaded, bool opensRecord,
              const DocxSetting& setting);

    ExportDocxWriter& m_w;
    const ExportPageColumns& m_page;
    const QList<int> m_edges; // of the grid's columns, from the table's left
};
