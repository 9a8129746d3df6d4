/*
 * Saves built report pages to an XML file and reads them back, so a preview can show them again
 * without rebuilding. The pages root carries the paper, the orientation and the margins. Each
 * child holds one element per item, named by its kind, with position, band and style as
 * attributes. The item's content is its text, or its picture as base64 PNG. PagesReader mirrors
 * writeItem attribute for attribute, and read hands over a result only when the whole file parsed
 * without error.
 */
#include "reports/ReportPagesFile.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Element names are indexed by the value of PageItem::Kind. writeItem and readItem both convert by
// position, so this order must match the enum.
const QLatin1String Kinds[] = {QLatin1String("text"), QLatin1String("picture"),
                               QLatin1String("line")};

QString number(double value) {
    // Seventeen significant digits let every double be read back as exactly the same value.
    return QString::number(value, 'g', 17);
}

void writeItem(QXmlStreamWriter& xml, const PageItem& item) {
    xml.writeStartElement(Kinds[int(item.kind)]);
    const TextStyle& s = item.style;
    xml.writeAttribute(QStringLiteral("band"), bandTypeName(item.band));
    xml.writeAttribute(QStringLiteral("x"), number(item.rect.x()));
    xml.writeAttribute(QStringLiteral("y"), number(item.rect.y()));
    xml.writeAttribute(QStringLiteral("w"), number(item.rect.width()));
    xml.writeAttribute(QStringLiteral("h"), number(item.rect.height()));
    xml.writeAttribute(QStringLiteral("font"), s.fontFamily);
    xml.writeAttribute(QStringLiteral("size"), number(s.pointSize));
    // The flags are packed into bits: bold 1, italic 2, underline 4, word wrap 8. A bold item with
    // word wrap is written as 9.
    xml.writeAttribute(QStringLiteral("style"),
                       QString::number(int(s.bold) | int(s.italic) << 1 | int(s.underline) << 2 |
                                       int(s.wordWrap) << 3));
    xml.writeAttribute(QStringLiteral("color"), s.color.name(QColor::HexArgb));
    // An invalid fill is left out, and readItem sets fill only when the attribute is present, so
    // the absence of a fill survives the round trip.
    if (s.fill.isValid())
        xml.writeAttribute(QStringLiteral("fill"), s.fill.name(QColor::HexArgb));
    xml.writeAttribute(QStringLiteral("align"), QString::number(int(s.alignment)));
    xml.writeAttribute(QStringLiteral("frame"), QString::number(int(s.frame)));
    xml.writeAttribute(QStringLiteral("pen"), number(s.frameWidth));
    if (item.kind == PageItem::Kind::Picture) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        item.image.save(&png, "PNG");
        xml.writeCharacters(QString::fromLatin1(png.data().toBase64()));
    } else {
        xml.writeCharacters(item.text);
    }
    xml.writeEndElement();
}

class PagesReader {
public:
    explicit PagesReader(QIODevice* device) : m_xml(device) {}

    bool read(BuiltReport& report) {
        // raiseError only marks the reader as failed. Parsing goes on, and the final hasError
        // check turns the failure into false.
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("pages"))
            m_xml.raiseError(QStringLiteral("This is not a file of report pages."));
        report = BuiltReport();
        PageSetup& page = report.page;
        // Any paper other than Letter reads as A4, and any orientation other than landscape reads
        // as portrait; these are the only values write produces.
        page.paper = text("paper") == QLatin1String("Letter") ? PageSetup::Paper::Letter
                                                              : PageSetup::Paper::A4;
        page.orientation = text("orientation") == QLatin1String("landscape")
                               ? QPageLayout::Landscape
                               : QPageLayout::Portrait;
        page.margins = QMarginsF(value("left"), value("top"), value("right"), value("bottom"));
        // Every child of the root is taken as a page and every grandchild as an item, whatever the
        // page element is called. readNextStartElement returns false at each closing tag, which
        // ends that loop.
        while (m_xml.readNextStartElement()) {
            report.pages.append(BuiltPage());
            while (m_xml.readNextStartElement())
                report.pages.last().items.append(readItem());
        }
        return !m_xml.hasError();
    }
    QString errorString() const {
        return QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString());
    }

private:
    PageItem readItem() {
        PageItem item;
        // The element's name is looked up in Kinds, and its position gives the item's kind.
        const auto kind = std::find(std::begin(Kinds), std::end(Kinds), m_xml.name());
        if (kind == std::end(Kinds))
            m_xml.raiseError(QStringLiteral("Unknown element <%1>.").arg(m_xml.name()));
        item.kind = PageItem::Kind(kind - std::begin(Kinds));
        // A band name that bandTypeFromName does not know falls back to MasterData instead of
        // failing.
        item.band = bandTypeFromName(text("band")).value_or(BandType::MasterData);
        item.rect = QRectF(value("x"), value("y"), value("w"), value("h"));
        TextStyle& s = item.style;
        s.fontFamily = text("font");
        s.pointSize = value("size");
        const int style = text("style").toInt();
        s.bold = style & 1;
        s.italic = style & 2;
        s.underline = style & 4;
        s.wordWrap = style & 8;
        s.color = QColor(text("color"));
        if (m_xml.attributes().hasAttribute(QLatin1String("fill")))
            s.fill = QColor(text("fill"));
        s.alignment = Qt::Alignment(text("align").toInt());
        s.frame = Qt::Edges(text("frame").toInt());
        s.frameWidth = value("pen");
        // Reads the content up to the closing tag, which leaves the reader past this element for
        // the next readNextStartElement.
        const QString content = m_xml.readElementText();
        if (item.kind == PageItem::Kind::Picture)
            item.image = QImage::fromData(QByteArray::fromBase64(content.toLatin1()), "PNG");
        else
            item.text = content;
        return item;
    }

    QString text(const char* name) const {
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }
    // A missing or non-numeric attribute raises an error naming that attribute, which makes read
    // return false.
    double value(const char* name) {
        bool ok = false;
        const double result = text(name).toDouble(&ok);
        if (!ok)
            m_xml.raiseError(
                QStringLiteral("The attribute %1 is not a number.").arg(QLatin1String(name)));
        return result;
    }

    QXmlStreamReader m_xml;
};

} // namespace

bool ReportPagesFile::write(const BuiltReport& report, const QString& fileName) {
    // The whole document is built in a memory buffer and passed to saveFile in one call; nothing
    // is written to fileName before that.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("pages"));
    const PageSetup& page = report.page;
    xml.writeAttribute(QStringLiteral("paper"), page.paper == PageSetup::Paper::Letter
                                                    ? QStringLiteral("Letter")
                                                    : QStringLiteral("A4"));
    xml.writeAttribute(QStringLiteral("orientation"), page.orientation == QPageLayout::Landscape
                                                          ? QStringLiteral("landscape")
                                                          : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("left"), number(page.margins.left()));
    xml.writeAttribute(QStringLiteral("top"), number(page.margins.top()));
    xml.writeAttribute(QStringLiteral("right"), number(page.margins.right()));
    xml.writeAttribute(QStringLiteral("bottom"), number(page.margins.bottom()));
    for (const BuiltPage& built : report.pages) {
        xml.writeStartElement(QStringLiteral("page"));
        for (const PageItem& item : built.items)
            writeItem(xml, item);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return saveFile(fileName, buffer.data());
}

bool ReportPagesFile::read(const QString& fileName, BuiltReport& report, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    PagesReader reader(&file);
    // The file is parsed into a local result that is moved into report only on success, so a
    // failed read leaves the caller's report as it was.
    BuiltReport result;
    if (!reader.read(result)) {
        *error = QStringLiteral("%1, %2").arg(fileName, reader.errorString());
        return false;
    }
    report = std::move(result);
    return true;
}
