/*
 * Writes each page to its own HTML file, named by pageFileName, with a navigation bar above the
 * page. It reuses the single-file style sheet with rules for the bar added. Writing stops at the
 * first file that cannot be saved.
 */
#include "reports/HtmlPagesExport.h"

#include "reports/HtmlExport.h"
#include "reports/HtmlText.h"

#include <QFileInfo>

namespace {

// A link to the page being written becomes plain text, so the bar never links a page to itself.
QString link(const QString& fileName, qsizetype page, qsizetype current, const char* caption) {
    const QString text = QLatin1String(caption);
    if (page == current)
        return QStringLiteral("<span>%1</span>").arg(text);
    const QString target = QFileInfo(HtmlPagesExport::pageFileName(fileName, page)).fileName();
    // The href uses only the file name, so the pages link to each other within their own folder.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text);
}

} // namespace

QString HtmlPagesExport::pageFileName(const QString& fileName, qsizetype page) {
    // Page index 0 keeps the chosen name. Index 2 of "out/report.html" becomes
    // "out/report_3.html", because numbering starts at 1.
    if (page == 0)
        return fileName;
    const QFileInfo info(fileName);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
           QString::number(page + 1) + QLatin1Char('.') + info.suffix();
}

bool HtmlPagesExport::write(const BuiltReport& report, const QString& fileName) {
    const qsizetype count = report.pages.size();
    const QString title = QFileInfo(fileName).completeBaseName();
    const QString style =
        HtmlExport::pageStyle() +
        QLatin1String("nav { text-align: center; font: 10pt sans-serif; "
                      "margin-bottom: 10px; }\nnav a, nav span { margin: 0 6px; }\n"
                      "nav span { color: #888; }\n");
    for (qsizetype i = 0; i < count; ++i) {
        // Previous and Next are clamped to the first and last page. On a three-page report, page
        // 1's Previous points to itself and shows as text, as does page 3's Next.
        const QString nav = QStringLiteral("<nav>%1%2 Page %3 of %4 %5%6</nav>\n")
                                .arg(link(fileName, 0, i, "First"),
                                     link(fileName, qMax<qsizetype>(0, i - 1), i, "Previous"))
                                .arg(i + 1)
                                .arg(count)
                                .arg(link(fileName, qMin(count - 1, i + 1), i, "Next"),
                                     link(fileName, count - 1, i, "Last"));
        const QString html =
            HtmlText::document(QStringLiteral("%1 - page %2").arg(title).arg(i + 1), style,
                               nav + HtmlText::page(report, i));
        // Pages written before a failed save stay on disk.
        if (!saveFile(pageFileName(fileName, i), html.toUtf8()))
            return false;
    }
    return true;
}
