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

// A row's cells. Each cell draws its bottom and right edges; the first cell
// its left edge and the captions their top edge, so a long table does not
// repeat every border. A row keeps to one page.
QString rowDefinition(const ExportPageColumns::Group& group, bool header) {
    const QLatin1String thin("\\brdrs\\brdrw10");
    QString row =
        QStringLiteral("\\trowd\\trgaph%1\\trleft0\\trkeep").arg(ExportPageColumns::CellGap);
    // The captions never end a page alone.
    if (header)
        row += QLatin1String("\\trhdr\\trkeepfollow");
    int right = 0;
    for (qsizetype i = 0; i < group.widths.size(); ++i) {
        right += group.widths.at(i);
        if (header)
            row += QLatin1String("\\clbrdrt") + thin + QLatin1String("\\clcbpat2");
        if (i == 0)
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

// The table of a column group: its captions, a row a record, the totals.
// The document is ASCII; a row goes straight into bytes. The rows are told
// done once, while the first group is written.
QByteArray groupTable(const ExportSheet& sheet, const ExportPageColumns::Group& group,
                      const QList<ExportValue>& totals, bool reportsRows) {
    const QString body = rowDefinition(group, false);
    const auto row = [&group](const QString& definition, const auto& valueOf, bool bold) {
        QString rtf = definition;
        for (int column : group.columns)
            rtf += cell(valueOf(column), bold);
        return (rtf + QLatin1String("\\row\n")).toLatin1();
    };
    QByteArray bytes = row(
        rowDefinition(group, true),
        [&sheet](int column) {
            return ExportValue::fromText(ExportPageColumns::caption(sheet, column));
        },
        true);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        bytes += row(
            body, [&sheet, r](int column) { return ExportPageColumns::value(sheet, r, column); },
            false);
        if (reportsRows)
            sheet.rowDone();
    }
    if (!totals.isEmpty())
        bytes += row(
            body, [&totals](int column) { return ExportPageColumns::total(totals, column); }, true);
    return bytes;
}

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
        const QList<ExportValue> totals = sheet.totals();
        for (qsizetype g = 0; g < page.groups.size(); ++g) {
            // Tables with nothing between them would join into one.
            if (g > 0)
                bytes += "\\pard\\par\n";
            bytes += groupTable(sheet, page.groups.at(g), totals, g == 0);
        }
    }
    bytes +=
        QStringLiteral("\\pard\\sb200\\fs18 %1\\par\n}\n").arg(rtfText(sheet.footer())).toLatin1();
    return bytes;
}
