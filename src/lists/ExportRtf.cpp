#include "lists/ExportRtf.h"

#include "lists/ExportCellText.h"
#include "lists/ExportPageColumns.h"
#include "lists/ExportSheet.h"
#include "lists/ExportTextWidth.h"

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

// The cells of one of a record's lines. Each cell draws its bottom and right
// edges; the first cell its left edge and the captions their top edge, so a
// long table does not repeat every border. A record on several lines opens
// with a heavier edge, and its lines keep to one page.
QString lineDefinition(const ExportPageColumns& page, int line, bool header) {
    const QLatin1String thin("\\brdrs\\brdrw10");
    QString row =
        QStringLiteral("\\trowd\\trgaph%1\\trleft0\\trkeep").arg(ExportPageColumns::CellGap);
    if (header)
        row += QLatin1String("\\trhdr");
    if (line + 1 < page.lineCount())
        row += QLatin1String("\\trkeepfollow");
    int right = 0;
    for (int c = page.lineStarts.at(line); c < page.lineEnd(line); ++c) {
        right += page.widths.at(c);
        if (header)
            row += QLatin1String("\\clbrdrt") + thin + QLatin1String("\\clcbpat2");
        else if (page.wraps() && line == 0)
            row += QLatin1String("\\clbrdrt\\brdrs\\brdrw30");
        if (c == page.lineStarts.at(line))
            row += QLatin1String("\\clbrdrl") + thin;
        row += QLatin1String("\\clbrdrb") + thin + QLatin1String("\\clbrdrr") + thin +
               QStringLiteral("\\cellx%1").arg(right);
    }
    return row + QLatin1Char('\n');
}

QString cell(const ExportValue& value, bool bold) {
    return QStringLiteral("\\pard\\intbl%1%2 %3\\cell\n")
        .arg(ExportCellText::alignsRight(value) ? QLatin1String("\\qr") : QLatin1String("\\ql"),
             bold ? QLatin1String("\\b") : QLatin1String("\\b0"),
             rtfText(ExportCellText::text(value)));
}

// A record's table lines, each under its own definition.
class RecordWriter {
public:
    RecordWriter(const ExportPageColumns& page, bool header) : m_page(page) {
        for (int line = 0; line < page.lineCount(); ++line)
            m_lines << lineDefinition(page, line, header);
    }

    // The document is ASCII; a record goes straight into bytes.
    QByteArray operator()(const QList<ExportValue>& values, bool bold) const {
        QString rtf;
        for (int line = 0; line < m_page.lineCount(); ++line) {
            rtf += m_lines.at(line);
            for (int c = m_page.lineStarts.at(line); c < m_page.lineEnd(line); ++c)
                rtf += cell(values.at(c), bold);
            rtf += QLatin1String("\\row\n");
        }
        return rtf.toLatin1();
    }

private:
    const ExportPageColumns& m_page;
    QStringList m_lines;
};

} // namespace

QByteArray ExportRtf::render(const ExportSheet& sheet) const {
    const ExportPageColumns page(sheet);
    QByteArray bytes =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n"
                       "{\\fonttbl{\\f0\\fswiss %1;}}\n"
                       "{\\colortbl;\\red0\\green0\\blue0;\\red232\\green232\\blue232;}\n"
                       "\\paperw%2\\paperh%3\\margl%4\\margr%4\\margt%4\\margb%4%5\n"
                       "\\f0\\fs18\n"
                       "\\pard\\sa200\\b\\fs28 %7\\b0\\fs%6\\par\n")
            .arg(ExportTextWidth::Family)
            .arg(page.pageWidth)
            .arg(page.pageHeight)
            .arg(ExportPageColumns::Margin)
            .arg(page.landscape ? QLatin1String("\\landscape") : QLatin1String(""))
            .arg(page.fontSize)
            .arg(rtfText(sheet.header()))
            .toLatin1();
    if (sheet.columnCount() > 0) {
        QList<ExportValue> captions;
        for (int c = 0; c < sheet.columnCount(); ++c)
            captions << ExportValue::fromText(sheet.caption(c));
        bytes += RecordWriter(page, true)(captions, true);
        const RecordWriter body(page, false);
        for (int r = 0; r < sheet.rowCount(); ++r) {
            QList<ExportValue> values;
            for (int c = 0; c < sheet.columnCount(); ++c)
                values << sheet.value(r, c);
            bytes += body(values, false);
            sheet.rowDone();
        }
        if (const QList<ExportValue> totals = sheet.totals(); !totals.isEmpty())
            bytes += body(totals, true);
    }
    bytes +=
        QStringLiteral("\\pard\\sb200\\fs18 %1\\par\n}\n").arg(rtfText(sheet.footer())).toLatin1();
    return bytes;
}
