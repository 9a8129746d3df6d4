#include "lists/ExportHtml.h"

#include "lists/ExportCellText.h"
#include "lists/ExportSheet.h"
#include "reports/HtmlText.h"

namespace {

const QString Style =
    QStringLiteral("body { font-family: sans-serif; font-size: 10pt; }\n"
                   "table { border-collapse: collapse; }\n"
                   "th, td { border: 1px solid #a0a0a0; padding: 2px 6px; vertical-align: top; }\n"
                   "th { background: #e8e8e8; text-align: left; }\n"
                   "td.number { text-align: right; white-space: nowrap; }\n"
                   "tr.total td { font-weight: bold; border-top: 2px solid #606060; }\n");

QString row(const QList<ExportValue>& values, const QString& start) {
    QString line = start;
    for (const ExportValue& value : values)
        line += (ExportCellText::alignsRight(value)
                     ? QLatin1String("<td class=\"number\" align=\"right\">")
                     : QLatin1String("<td>")) +
                HtmlText::escape(ExportCellText::text(value)) + QLatin1String("</td>");
    return line + QLatin1String("</tr>\n");
}

} // namespace

// The rows go straight into UTF-8, a line at a time: a long list is never held
// twice over as wide text.
QByteArray ExportHtml::render(const ExportSheet& sheet) const {
    const QString rowsGoHere = QStringLiteral("<!--rows-->");
    const QString document = HtmlText::document(sheet.header(), Style, rowsGoHere);
    const qsizetype split = document.indexOf(rowsGoHere);

    QByteArray html = QStringView(document).left(split).toUtf8();
    QString line =
        QStringLiteral("<h1>%1</h1>\n<table>\n<thead>\n<tr>").arg(HtmlText::escape(sheet.header()));
    for (int c = 0; c < sheet.columnCount(); ++c)
        line += QStringLiteral("<th>%1</th>").arg(HtmlText::escape(sheet.caption(c)));
    line += QLatin1String("</tr>\n</thead>\n<tbody>\n");
    html += line.toUtf8();
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QList<ExportValue> values;
        for (int c = 0; c < sheet.columnCount(); ++c)
            values << sheet.value(r, c);
        html += row(values, QStringLiteral("<tr>")).toUtf8();
        sheet.rowDone();
    }
    html += QByteArrayLiteral("</tbody>\n");
    if (const QList<ExportValue> totals = sheet.totals(); !totals.isEmpty())
        html += (QStringLiteral("<tfoot>\n") + row(totals, QStringLiteral("<tr class=\"total\">")) +
                 QStringLiteral("</tfoot>\n"))
                    .toUtf8();
    html += QStringLiteral("</table>\n<p>%1</p>\n").arg(HtmlText::escape(sheet.footer())).toUtf8();
    html += QStringView(document).mid(split + rowsGoHere.size()).toUtf8();
    return html;
}
