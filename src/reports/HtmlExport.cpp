/*
 * Writes every built page into one HTML document. The title comes from the file's base name, and
 * the page style sheet is shared with the paged export.
 */
#include "reports/HtmlExport.h"

#include "reports/HtmlText.h"

#include <QFileInfo>

bool HtmlExport::write(const BuiltReport& report, const QString& fileName) {
    QString body;
    // Pages follow one another in report order inside a single body.
    for (qsizetype i = 0; i < report.pages.size(); ++i)
        body += HtmlText::page(report, i);
    const QString html =
        HtmlText::document(QFileInfo(fileName).completeBaseName(), pageStyle(), body);
    return saveFile(fileName, html.toUtf8());
}

QString HtmlExport::pageStyle() {
    // For print, the grey backdrop and shadows go away and each page box forces a page break after
    // it.
    return QStringLiteral(
        "body { background: #e6e6e6; margin: 0; padding: 12px 0; }\n"
        ".page { margin: 0 auto 16px; background: #fff; overflow: hidden;\n"
        "        box-shadow: 0 1px 4px rgba(0,0,0,0.35); }\n"
        ".t { box-sizing: border-box; display: flex; flex-direction: column; overflow: hidden; "
        "line-height: 1.2; }\n"
        "@media print { body { background: none; padding: 0; }\n"
        "  .page { box-shadow: none; margin: 0; break-after: page; } }\n");
}
