#include "lists/ExportDocxTable.h"

#include "lists/ExportCellText.h"
#include "lists/ExportSheet.h"

ExportDocxTable::ExportDocxTable(ExportDocxWriter& w, const ExportPageColumns& page)
    : m_w(w), m_page(page) {}

void ExportDocxTable::write(const ExportSheet& sheet) {
    const QList<ExportValue> totals = sheet.totals();
    for (qsizetype g = 0; g < m_page.groups.size(); ++g) {
        // Tables with nothing between them would join into one.
        if (g > 0)
            m_w.paragraph(QString(), {});
        table(sheet, m_page.groups.at(g), totals, g == 0);
    }
}

// The rows are told done once, while the first group is written.
void ExportDocxTable::table(const ExportSheet& sheet, const ExportPageColumns::Group& group,
                            const QList<ExportValue>& totals, bool reportsRows) {
    m_w.start(QStringLiteral("tbl"));
    properties(group);
    QList<ExportValue> captions;
    for (int column : group.columns)
        captions << ExportValue::fromText(ExportPageColumns::caption(sheet, column));
    row(captions, group, true, true);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QList<ExportValue> values;
        for (int column : group.columns)
            values << ExportPageColumns::value(sheet, r, column);
        row(values, group, false, false);
        if (reportsRows)
            sheet.rowDone();
    }
    if (!totals.isEmpty()) {
        QList<ExportValue> values;
        for (int column : group.columns)
            values << ExportPageColumns::total(totals, column);
        row(values, group, false, true);
    }
    m_w.end();
}

void ExportDocxTable::properties(const ExportPageColumns::Group& group) {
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
    for (int width : group.widths)
        m_w.empty(QStringLiteral("gridCol"), {{QStringLiteral("w"), QString::number(width)}});
    m_w.end();
}

void ExportDocxTable::row(const QList<ExportValue>& values, const ExportPageColumns::Group& group,
                          bool header, bool bold) {
    m_w.start(QStringLiteral("tr"));
    m_w.start(QStringLiteral("trPr"));
    m_w.empty(QStringLiteral("cantSplit"));
    if (header)
        m_w.empty(QStringLiteral("tblHeader"));
    m_w.end();
    // The captions never end a page alone.
    for (qsizetype i = 0; i < values.size(); ++i)
        cell(values.at(i), group.widths.at(i), header,
             {ExportCellText::alignsRight(values.at(i)), bold, 0, header});
    m_w.end();
}

void ExportDocxTable::cell(const ExportValue& value, int width, bool shaded,
                           const DocxSetting& setting) {
    m_w.start(QStringLiteral("tc"));
    m_w.start(QStringLiteral("tcPr"));
    m_w.empty(QStringLiteral("tcW"), {{QStringLiteral("w"), QString::number(width)},
                                      {QStringLiteral("type"), QStringLiteral("dxa")}});
    if (shaded)
        m_w.empty(QStringLiteral("shd"), {{QStringLiteral("val"), QStringLiteral("clear")},
                                          {QStringLiteral("color"), QStringLiteral("auto")},
                                          {QStringLiteral("fill"), QStringLiteral("E8E8E8")}});
    m_w.end();
    m_w.paragraph(ExportCellText::text(value), setting);
    m_w.end();
}
