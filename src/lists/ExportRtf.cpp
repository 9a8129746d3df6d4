#include "lists/ExportRtf.h"

#include "lists/ExportCellText.h"
#include "lists/ExportPageColumns.h"
#include "lists/ExportSheet.h"

namespace {

// Plain ASCII out: markup characters escaped, others as UTF-16 units.
QString rtfText(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\line ");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\tab ");
        else if (u < 0x20)
            continue;
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

// Each cell draws its bottom and right edges; the first cell its left edge and
// the captions their top edge, so a long table does not repeat every border.
QString rowDefinition(const ExportPageColumns& page, bool header) {
    const QLatin1String line("\\brdrs\\brdrw10");
    QString row = QStringLiteral("\\trowd\\trgaph70\\trleft0");
    if (header)
        row += QLatin1String("\\trhdr");
    int right = 0;
    for (qsizetype c = 0; c < page.widths.size(); ++c) {
        right += page.widths.at(c);
        if (header)
            row += QLatin1String("\\clbrdrt") + line + QLatin1String("\\clcbpat2\\clshdng10000");
        if (c == 0)
            row += QLatin1String("\\clbrdrl") + line;
        row += QLatin1String("\\clbrdrb") + line + QLatin1String("\\clbrdrr") + line +
               QStringLiteral("\\cellx%1").arg(right);
    }
    return row + QLatin1Char('\n');
}

QString cell(const QString& text, bool right, bool bold) {
    return QStringLiteral("\\pard\\intbl%1%2 %3\\cell\n")
        .arg(right ? QLatin1String("\\qr") : QLatin1String("\\ql"),
             bold ? QLatin1String("\\b") : QLatin1String("\\b0"), rtfText(text));
}

} // namespace

QByteArray ExportRtf::render(const ExportSheet& sheet) const {
    const ExportPageColumns page(sheet);
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n"
                                 "{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                                 "{\\colortbl;\\red0\\green0\\blue0;\\red232\\green232\\blue232;}\n"
                                 "\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%3\\margb%3%4\n"
                                 "\\f0\\fs18\n"
                                 "\\pard\\sa200\\b\\fs28 %5\\b0\\fs18\\par\n")
                      .arg(page.pageWidth)
                      .arg(page.pageHeight)
                      .arg(ExportPageColumns::Margin)
                      .arg(page.landscape ? QLatin1String("\\landscape") : QLatin1String(""),
                           rtfText(sheet.header()));
    // The document is ASCII; rows go straight into bytes, a row at a time.
    QByteArray bytes = rtf.toLatin1();
    if (sheet.columnCount() > 0) {
        QString row = rowDefinition(page, true);
        for (int c = 0; c < sheet.columnCount(); ++c)
            row += cell(sheet.caption(c), false, true);
        bytes += (row + QLatin1String("\\row\n")).toLatin1();
        const QString body = rowDefinition(page, false);
        const auto cells = [&body](const QList<ExportValue>& values, bool bold) {
            QString row = body;
            for (const ExportValue& value : values)
                row += cell(ExportCellText::text(value), ExportCellText::alignsRight(value), bold);
            return (row + QLatin1String("\\row\n")).toLatin1();
        };
        for (int r = 0; r < sheet.rowCount(); ++r) {
            QList<ExportValue> values;
            for (int c = 0; c < sheet.columnCount(); ++c)
                values << sheet.value(r, c);
            bytes += cells(values, false);
            sheet.rowDone();
        }
        if (const QList<ExportValue> totals = sheet.totals(); !totals.isEmpty())
            bytes += cells(totals, true);
    }
    bytes += QStringLiteral("\\pard\\sb200 %1\\par\n}\n").arg(rtfText(sheet.footer())).toLatin1();
    return bytes;
}
