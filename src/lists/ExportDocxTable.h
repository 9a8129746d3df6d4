#pragma once

#include "lists/ExportDocxWriter.h"
#include "lists/ExportPageColumns.h"

#include <QList>

class ExportSheet;
struct ExportValue;

// The tables of a Word document, one a column group: each with its captions
// repeated on every page and a row a record, kept whole on one page.
class ExportDocxTable {
public:
    ExportDocxTable(ExportDocxWriter& w, const ExportPageColumns& page);

    void write(const ExportSheet& sheet);

private:
    void table(const ExportSheet& sheet, const ExportPageColumns::Group& group,
               const QList<ExportValue>& totals, bool reportsRows);
    void properties(const ExportPageColumns::Group& group);
    void row(const QList<ExportValue>& values, const ExportPageColumns::Group& group, bool header,
             bool bold);
    void cell(const ExportValue& value, int width, bool shaded, const DocxSetting& setting);

    ExportDocxWriter& m_w;
    const ExportPageColumns& m_page;
};
