#include "lists/ExportDocxTable.h"

#include "lists/ExportCellText.h"
#include "lists/ExportPageColumns.h"
#include "lists/ExportSheet.h"

#include <algorithm>

namespace {

// The edges of every line's columns, from the table's left: a column of the
// table's grid lies between two neighbouring edges.
QList<int> gridEdges(const ExportPageColumns& page) {
    QList<int> edges{0};
    for (int line = 0; line < page.lineCount(); ++line) {
        int right = 0;
        for (int c = page.lineStarts.at(line); c < page.lineEnd(line); ++c)
            edges << (right += page.widths.at(c));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

} // namespace

ExportDocxTable::ExportDocxTable(ExportDocxWriter& w, const ExportPageColumns& page)
    : m_w(w), m_page(page), m_edges(gridEdges(page)) {}

void ExportDocxTable::write(const ExportSheet& sheet) {
    m_w.start(QStringLiteral("tbl"));
    properties();
    QList<ExportValue> captions;
    for (int c = 0; c < sheet.columnCount(); ++c)
        captions << ExportValue::fromText(sheet.caption(c));
    record(captions, true, true);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QList<ExportValue> values;
        for (int c = 0; c < sheet.columnCount(); ++c)
            values << sheet.value(r, c);
        record(values, false, false);
        sheet.rowDone();
    }
    if (const QList<ExportValue> totals = sheet.totals(); !totals.isEmpty())
        record(totals, false, true);
    m_w.end();
}

void ExportDocxTable::properties() {
    m_w.start(QStringLiteral("tblPr"));
    m_w.empty(QStringLiteral("tblW"), {{QStringLiteral("w"), QStringLiteral("0")},
                                       {QStringLiteral("type"), QStringLiteral("auto")}});
    m_w.empty(QStringLiteral("tblLayout"), {{QStringLiteral("type"), QStringLiteral("fixed")}});
    m_w.start(QStringLiteral("tblBorders"));
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        m_w.border(QLatin1String(side), 4, QStringLiteral("A0A0A0"));
    m_w.end();
    m_w.start(QStringLiteral("tblCellMar"));
    for (const char* side : {"left", "right"})
        m_w.empty(QLatin1String(side),
                  {{QStringLiteral("w"), QString::number(ExportPageColumns::CellGap)},
                   {QStringLiteral("type"), QStringLiteral("dxa")}});
    m_w.end();
    m_w.end();
    m_w.start(QStringLiteral("tblGrid"));
    for (qsizetype i = 1; i < m_edges.size(); ++i)
        m_w.empty(QStringLiteral("gridCol"),
                  {{QStringLiteral("w"), QString::number(m_edges.at(i) - m_edges.at(i - 1))}});
    m_w.end();
}

void ExportDocxTable::record(const QList<ExportValue>& values, bool header, bool bold) {
    for (int line = 0; line < m_page.lineCount(); ++line) {
        m_w.start(QStringLiteral("tr"));
        m_w.start(QStringLiteral("trPr"));
        m_w.empty(QStringLiteral("cantSplit"));
        if (header)
            m_w.empty(QStringLiteral("tblHeader"));
        m_w.end();
        int left = 0;
        for (int c = m_page.lineStarts.at(line); c < m_page.lineEnd(line); ++c) {
            const int right = left + m_page.widths.at(c);
            cell(values.at(c), left, right, header, !header && m_page.wraps() && line == 0,
                 {ExportCellText::alignsRight(values.at(c)), bold, 0,
                  line + 1 < m_page.lineCount()});
            left = right;
        }
        m_w.end();
    }
}

void ExportDocxTable::cell(const ExportValue& value, int left, int right, bool shaded,
                           bool opensRecord, const DocxSetting& setting) {
    m_w.start(QStringLiteral("tc"));
    m_w.start(QStringLiteral("tcPr"));
    m_w.empty(QStringLiteral("tcW"), {{QStringLiteral("w"), QString::number(right - left)},
                                      {QStringLiteral("type"), QStringLiteral("dxa")}});
    const qsizetype span = m_edges.indexOf(right) - m_edges.indexOf(left);
    if (span > 1)
        m_w.value(QStringLiteral("gridSpan"), QString::number(span));
    // A record on several lines opens with a heavier edge.
    if (opensRecord) {
        m_w.start(QStringLiteral("tcBorders"));
        m_w.border(QStringLiteral("top"), 12, QStringLiteral("606060"));
        m_w.end();
    }
    if (shaded)
        m_w.empty(QStringLiteral("shd"), {{QStringLiteral("val"), QStringLiteral("clear")},
                                          {QStringLiteral("color"), QStringLiteral("auto")},
                                          {QStringLiteral("fill"), QStringLiteral("E8E8E8")}});
    m_w.end();
    m_w.paragraph(ExportCellText::text(value), setting);
    m_w.end();
}
