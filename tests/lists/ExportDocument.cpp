/*
 * Reads a Word (.docx) or RTF export back into an ExportDocument and regroups its table lines for
 * comparison. fromRtf walks the RTF bytes with its own scanner for braces and control words, while
 * fromDocx reads word/styles.xml and word/document.xml from the unzipped file. Both fill the same
 * fields: the page size and left margin, the font size, one list of cells per table line with a
 * matching heading flag, and paragraph texts. tables() then cuts the lines into tables wherever a
 * heading starts, and records() joins those tables back into one text list per record.
 */
#include "ExportDocument.h"

#include "ExportZip.h"

#include <QMap>
#include <QXmlStreamReader>

#include <cctype>
#include <utility>

QList<QList<QList<ExportDocument::Cell>>> ExportDocument::tables() const {
    QList<QList<QList<Cell>>> tables;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (tables.isEmpty() || (heading.value(i) && !heading.value(i - 1)))
            tables.append(QList<QList<Cell>>());
        tables.last().append(lines.at(i));
    }
    return tables;
}

QList<QStringList> ExportDocument::records() const {
    const QList<QList<QList<Cell>>> all = tables();
    QList<QStringList> records;
    if (all.isEmpty())
        return records;
    // With more than one table, each line's first cell is taken as the record number that a split
    // table repeats, so it is dropped from every table.
    const bool split = all.size() > 1;
    for (qsizetype t = 0; t < all.size(); ++t) {
        const QList<QList<Cell>>& table = all.at(t);
        // Line r of each table is appended to record r, so every table must have as many lines as
        // the first; any mismatch gives an empty result.
        if (table.size() != all.first().size())
            return {};
        // The cells repeated from the first table's start.
        qsizetype repeated = split ? 1 : 0;
        // Counts the leading heading cells after the record number that match the first table's
        // heading texts, and skips those columns in this table. Example: headings
        // "#","Text","Amount" then "#","Text","Day" stop at 2, so only "Day" is added.
        while (t > 0 && repeated < table.first().size() && repeated < all.first().first().size() &&
               table.first().at(repeated).text == all.first().first().at(repeated).text)
            ++repeated;
        for (qsizetype r = 0; r < table.size(); ++r) {
            // Only the first table creates records; later tables append to records[r] by index.
            if (t == 0)
                records.append(QStringList());
            for (qsizetype c = t == 0 ? (split ? 1 : 0) : repeated; c < table.at(r).size(); ++c)
                records[r] << table.at(r).at(c).text;
        }
    }
    return records;
}

ExportDocument ExportDocument::fromRtf(const QByteArray& rtf) {
    ExportDocument document;
    QString text;
    QList<int> edges; // of the cells of the line being read
    bool bold = false;
    int size = 0;
    int depth = 0;
    // Holds the depth of the group that opened a font or colour table, or -1 outside one. While it
    // is set, text and control words are ignored until the brace that closes that group.
    int skipBelow = -1; // inside a font or colour table
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // The group ends when depth is back at its level, which is checked before
            // decrementing.
            if (depth == skipBelow)
                skipBelow = -1;
            --depth;
        } else if (c == '\\') {
            const char next = rtf.at(i + 1);
            // An escaped backslash or brace is literal text and consumes two bytes.
            if (next == '\\' || next == '{' || next == '}') {
                if (skipBelow < 0)
                    text += QLatin1Char(next);
                ++i;
                continue;
            }
            // A control word is letters followed by an optional signed number. k ends past the
            // number and past one delimiting space, which belongs to the word. Example: "\fs20 x"
            // gives word "fs" and number 20, and reading resumes at "x".
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf.at(j))))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && (rtf.at(k) == '-' || std::isdigit(uchar(rtf.at(k))))) {
                ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf.at(k))))
                    ++k;
            }
            const bool hasNumber = k > j;
            // toInt gives 0 when no digits follow, and hasNumber tells that case apart from an
            // explicit 0.
            const int number = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf.at(k) == ' ')
                ++k;
            // The loop's ++i then lands on k.
            i = k - 1;
            // The word that opens the table sets skipBelow before the check below, so that word is
            // skipped as well.
            if (word == "fonttbl" || word == "colortbl")
                skipBelow = depth;
            if (skipBelow >= 0)
                continue;
            if (word == "u") {
                // The parameter is a signed 16-bit value, and going through short then ushort maps
                // a negative one to its code unit. Example: -3 becomes 65533.
                text += QChar(ushort(short(number)));
                ++i; // the fallback character
            } else if (word == "line") {
                text += QLatin1Char('\n');
            } else if (word == "tab") {
                text += QLatin1Char('\t');
            } else if (word == "b") {
                // "\b" and "\b1" turn bold on and "\b0" turns it off. The state carries on until
                // it changes and is stored with each cell.
                bold = !hasNumber || number != 0;
            } else if (word == "fs") {
                size = number;
            } else if (word == "paperw") {
                document.pageWidth = number;
            } else if (word == "paperh") {
                document.pageHeight = number;
            } else if (word == "margl") {
                document.margin = number;
            } else if (word == "landscape") {
                document.landscape = true;
            } else if (word == "trowd") {
                // Each row definition starts a line. The edge 0 lets the first cell's width be its
                // own right edge.
                edges = {0};
                document.lines.append(QList<Cell>());
                document.heading.append(false);
            } else if (word == "trhdr") {
                ++document.headerLines;
                document.heading.last() = true;
            } else if (word == "cellx") {
                edges << number;
            } else if (word == "cell") {
                QList<Cell>& line = document.lines.last();
                const qsizetype at = line.size();
                // Cell number at spans edges at and at+1. Example: edges 0,2000,5000 give widths
                // 2000 and 3000. The text is moved into the cell and cleared.
                line.append(
                    {std::exchange(text, QString()), edges.at(at + 1) - edges.at(at), bold});
                // The size current at each cell overwrites fontSize, so the last cell's size is
                // kept.
                document.fontSize = size;
            } else if (word == "par") {
                document.paragraphs << std::exchange(text, QString());
            }
        } else if (c != '\n' && c != '\r' && skipBelow < 0) {
            text += QLatin1Char(c);
        }
    }
    return document;
}

namespace {

// A missing or non-numeric attribute reads as 0.
int attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toInt();
}

} // namespace

ExportDocument ExportDocument::fromDocx(const QString& fileName) {
    const QMap<QString, QByteArray> zip = readExportZip(fileName);
    ExportDocument document;
    // Every sz element in the styles overwrites fontSize, so the last one in the file is kept.
    QXmlStreamReader styles(zip.value(QStringLiteral("word/styles.xml")));
    while (!styles.atEnd()) {
        if (styles.readNext() == QXmlStreamReader::StartElement &&
            styles.name() == QLatin1String("sz"))
            document.fontSize = attribute(styles, "w:val");
    }
    QXmlStreamReader xml(zip.value(QStringLiteral("word/document.xml")));
    QString text;
    Cell cell;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // name() is the local name, so "w:tr" matches "tr"; attributes are looked up by their
        // qualified name with the w: prefix.
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("tr")) {
                document.lines.append(QList<Cell>());
                document.heading.append(false);
            } else if (name == QLatin1String("tblHeader")) {
                ++document.headerLines;
                document.heading.last() = true;
            } else if (name == QLatin1String("tc")) {
                // inCell stops paragraph ends inside a cell from flushing the text, so a cell's
                // paragraphs join without a separator.
                inCell = true;
                cell = Cell();
            } else if (name == QLatin1String("tcW")) {
                cell.width = attribute(xml, "w:w");
            } else if (name == QLatin1String("b")) {
                // Any bold run inside the cell marks the whole cell bold.
                cell.bold = true;
            } else if (name == QLatin1String("br")) {
                text += QLatin1Char('\n');
            } else if (name == QLatin1String("t")) {
                // readElementText moves the reader to the end of the t element, so each text is
                // added once.
                text += xml.readElementText();
            } else if (name == QLatin1String("pgSz")) {
                document.pageWidth = attribute(xml, "w:w");
                document.pageHeight = attribute(xml, "w:h");
                document.landscape =
                    xml.attributes().value(QLatin1String("w:orient")) == QLatin1String("landscape");
            } else if (name == QLatin1String("pgMar")) {
                document.margin = attribute(xml, "w:left");
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("tc")) {
                // The cell's text is everything gathered since the last flush.
                cell.text = std::exchange(text, QString());
                document.lines.last() << cell;
                inCell = false;
            } else if (name == QLatin1String("p") && !inCell) {
                document.paragraphs << std::exchange(text, QString());
            }
        }
    }
    return document;
}
