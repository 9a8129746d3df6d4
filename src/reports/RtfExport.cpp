/*
 * Writes a built report as an RTF document whose body is a table. TextGrid supplies the rows and
 * the shared column edges, with page bands kept on every page. Each row becomes one table row
 * whose cells follow those columns, and a page break comes before each new page. Fonts and colours
 * are collected into lists while the cells are written, so the header tables can only be put
 * together after the body.
 */
#include "reports/RtfExport.h"

#include "reports/TextGrid.h"

#include <QStringList>

namespace {

// Report units are 1/720 inch; RTF counts twips, 1/1440 inch.
int twips(double units) {
    // Half an inch, 360 units, becomes 720 twips.
    return qRound(units * 2);
}

QByteArray escape(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += '\\' + QByteArray(1, char(u));
        else if (c == QLatin1Char('\n'))
            out += "\\line ";
        else if (u == '\t')
            out += "\\tab ";
        else if (u >= 0x20 && u < 0x80)
            out += char(u);
        else if (u >= 0x20)
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

// The place of a value in a table of the document's header, added on first use.
template <typename T> qsizetype entry(QList<T>& table, const T& value) {
    // A linear search returns the first index of a value, so a font or colour used twice shares
    // one entry.
    qsizetype index = table.indexOf(value);
    if (index < 0) {
        index = table.size();
        table.append(value);
    }
    return index;
}

class RtfWriter {
public:
    explicit RtfWriter(const BuiltReport& report)
        : m_report(report), m_grid(report, TextGrid::PageBands::EveryPage) {}

    QByteArray document() {
        // The body is built first because tableRow and cell fill m_fonts and m_colours, which the
        // header lists.
        QByteArray body;
        qsizetype page = 0;
        for (const TextGrid::Row& row : m_grid.rows()) {
            // A break is written for each page passed, so a page without text still gives an empty
            // page: rows on page 0 and then on page 2 produce two breaks.
            for (; page < row.page; ++page)
                body += "\\pard\\page\n";
            body += tableRow(row);
        }
        QByteArray fonts;
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            fonts += "{\\f" + QByteArray::number(i) + "\\fnil " + escape(m_fonts.at(i)) + ";}";
        // The empty first entry stands for the automatic colour, which is why colour adds 1 to an
        // index.
        QByteArray colours = "{\\colortbl;";
        for (const QRgb rgb : m_colours)
            colours += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
                       QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) +
                       ';';
        // \deff0 makes the first font used the default font.
        return "{\\rtf1\\ansi\\deff0{\\fonttbl" + fonts + "}\n" + colours + "}\n" + pageFormat() +
               body + "}\n";
    }

private:
    QByteArray pageFormat() const {
        const PageSetup& page = m_report.page;
        const QSizeF size = page.size();
        QByteArray format = "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" +
                            QByteArray::number(twips(size.height())) + "\\margl" +
                            QByteArray::number(twips(page.margins.left())) + "\\margr" +
                            QByteArray::number(twips(page.margins.right())) + "\\margt" +
                            QByteArray::number(twips(page.margins.top())) + "\\margb" +
                            QByteArray::number(twips(page.margins.bottom()));
        if (page.orientation == QPageLayout::Landscape)
            format += "\\landscape";
        return format + '\n';
    }

    // One table row across every column, so the columns line up from row to
    // row; a text wider than its column is a cell merged across those it covers.
    QByteArray tableRow(const TextGrid::Row& row) {
        const QList<double>& lefts = m_grid.columnLefts();
        // \cellx is measured from the left margin, so each column end is taken relative to the
        // left edge of the printable area.
        const double origin = m_report.page.printableRect().left();
        // The row is set to the height of the tallest text box in it.
        double height = 0;
        for (const TextGrid::Cell& cell : row.cells)
            height = qMax(height, cell.item->rect.height());
        QByteArray layout = "\\trowd\\trgaph0\\trrh" + QByteArray::number(twips(height));
        QByteArray contents;
        qsizetype next = 0;
        // c advances inside the inner loop, by the span of each cell. Cells are in column order,
        // so next walks through them in step, and a column with no text gets an empty cell.
        for (qsizetype c = 0; c < lefts.size();) {
            const TextGrid::Cell* text = next < row.cells.size() && row.cells.at(next).column == c
                                             ? &row.cells.at(next++)
                                             : nullptr;
            const int span = text ? text->span : 1;
            const QByteArray shading =
                text && text->item->style.fill.isValid()
                    ? "\\clcbpat" + QByteArray::number(colour(text->item->style.fill))
                    : QByteArray();
            // Each covered column keeps its own boundary. The first is marked as the start of the
            // merge and the rest as merged into it, and only the first carries the text.
            for (int part = 0; part < span; ++part, ++c) {
                if (span > 1)
                    layout += part == 0 ? "\\clmgf" : "\\clmrg";
                // The last column ends at the right edge of the printable area.
                const double end =
                    c + 1 < lefts.size() ? lefts.at(c + 1) : m_report.page.printableRect().right();
                layout += shading + "\\cellx" + QByteArray::number(twips(end - origin));
                contents +=
                    "\\pard\\intbl" + (text && part == 0 ? cell(*text) : QByteArray()) + "\\cell\n";
            }
        }
        return layout + '\n' + contents + "\\row\n";
    }

    // Its place in the colour table; 0 there is the reader's automatic colour.
    int colour(const QColor& colour) { return int(entry(m_colours, colour.rgb())) + 1; }

    QByteArray cell(const TextGrid::Cell& cell) {
        const TextStyle& style = cell.item->style;
        const qsizetype font = entry(m_fonts, style.fontFamily);
        // Right is checked before centre, so an alignment that has both bits is set right.
        QByteArray rtf = style.alignment & Qt::AlignRight     ? "\\qr"
                         : style.alignment & Qt::AlignHCenter ? "\\qc"
                                                              : "\\ql";
        // \fs counts half-points, so 10 pt becomes \fs20.
        rtf += "{\\f" + QByteArray::number(font) + "\\fs" +
               QByteArray::number(qRound(style.pointSize * 2)) + "\\cf" +
               QByteArray::number(colour(style.color));
        if (style.bold)
            rtf += "\\b";
        if (style.italic)
            rtf += "\\i";
        if (style.underline)
            rtf += "\\ul";
        // The space ends the last control word, so the first letter of the text is not read as
        // part of it.
        return rtf + ' ' + escape(cell.text) + '}';
    }

    const BuiltReport& m_report;
    TextGrid m_grid;
    QStringList m_fonts;
    QList<QRgb> m_colours;
};

} // namespace

bool RtfExport::write(const BuiltReport& report, const QString& fileName) {
    return saveFile(fileName, RtfWriter(report).document());
}
