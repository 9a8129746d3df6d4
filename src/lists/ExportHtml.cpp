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
                   "td.number { text-align: right; white-space: nowrap; }\n");

} // namespace

QByteArray ExportHtml::render(const ExportSheet& sheet) const {
    QString body =
        QStringLiteral("<h1>%1</h1>\n<table>\n<thead>\n<tr>").arg(HtmlText::escape(sheet.header()));
    for (int c = 0; c < sheet.columnCount(); ++c)
        body += QStringLiteral("<th>%1</th>").arg(HtmlText::escape(sheet.caption(c)));
    body += QLatin1String("</tr>\n</thead>\n<tbody>\n");
    for (int r = 0; r < sheet.rowCount(); ++r) {
        body += QLatin1String("<tr>");
        for (int c = 0; c < sheet.columnCount(); ++c) {
            const ExportValue value = sheet.value(r, c);
            body += (ExportCellText::alignsRight(value)
                         ? QLatin1String("<td class=\"number\" align=\"right\">")
                         : QLatin1String("<td>")) +
                    HtmlText::escape(ExportCellText::text(value)) + QLatin1String("</td>");
        }
        body += QLatin1String("</tr>\n");
        sheet.rowDone();
    }
    body += QStringLiteral("</tbody>\n</table>\n<p>%1</p>\n").arg(HtmlText::escape(sheet.footer()));
    return HtmlText::document(sheet.header(), Style, body).toUtf8();
}
