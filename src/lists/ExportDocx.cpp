#include "lists/ExportDocx.h"

#include "lists/ExportCellText.h"
#include "lists/ExportPageColumns.h"
#include "lists/ExportSheet.h"
#include "lists/ExportTextWidth.h"
#include "platform/Clock.h"
#include "platform/WriteError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <minizip/zip.h>

#include <algorithm>
#include <utility>

namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

const QByteArray ContentTypes = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>\n");

const QByteArray Relationships = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>\n");

const QByteArray DocumentRelationships = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>\n");

constexpr int TitleSize = 28; // half-points
constexpr int TextSize = 18;

// XML 1.0 cannot hold most control characters.
QString xmlText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            clean += c;
    }
    return clean;
}

// The typeface the columns were measured in, at the table's size, and no room
// around paragraphs: every paragraph and cell takes these unless it says more.
QByteArray stylesXml(const ExportPageColumns& page) {
    const QString size = QString::number(page.fontSize);
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(W, QStringLiteral("w"));
    xml.writeStartElement(W, QStringLiteral("styles"));
    xml.writeStartElement(W, QStringLiteral("docDefaults"));
    xml.writeStartElement(W, QStringLiteral("rPrDefault"));
    xml.writeStartElement(W, QStringLiteral("rPr"));
    xml.writeEmptyElement(W, QStringLiteral("rFonts"));
    for (const char* script : {"ascii", "hAnsi", "cs"})
        xml.writeAttribute(W, QLatin1String(script), ExportTextWidth::Family);
    for (const char* name : {"sz", "szCs"}) {
        xml.writeEmptyElement(W, QLatin1String(name));
        xml.writeAttribute(W, QStringLiteral("val"), size);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(W, QStringLiteral("pPrDefault"));
    xml.writeStartElement(W, QStringLiteral("pPr"));
    xml.writeEmptyElement(W, QStringLiteral("spacing"));
    xml.writeAttribute(W, QStringLiteral("before"), QStringLiteral("0"));
    xml.writeAttribute(W, QStringLiteral("after"), QStringLiteral("0"));
    xml.writeEndDocument();
    return out;
}

// How a paragraph is set; a size of 0 is the table's.
struct Setting {
    bool right = false;
    bool bold = false;
    int size = 0;
    bool keepNext = false; // on the page of the paragraph after it
};

class DocumentWriter {
public:
    explicit DocumentWriter(QByteArray* out) : m_xml(out) {}

    QXmlStreamWriter& xml() { return m_xml; }

    void start(const QString& name) { m_xml.writeStartElement(W, name); }
    void end() { m_xml.writeEndElement(); }
    void empty(const QString& name, const QList<std::pair<QString, QString>>& attributes = {}) {
        m_xml.writeEmptyElement(W, name);
        for (const auto& [attribute, value] : attributes)
            m_xml.writeAttribute(W, attribute, value);
    }
    void value(const QString& name, const QString& value) {
        empty(name, {{QStringLiteral("val"), value}});
    }
    void border(const QString& side, int eighthPoints, const QString& colour) {
        empty(side, {{QStringLiteral("val"), QStringLiteral("single")},
                     {QStringLiteral("sz"), QString::number(eighthPoints)},
                     {QStringLiteral("space"), QStringLiteral("0")},
                     {QStringLiteral("color"), colour}});
    }

    // One paragraph; a line break in the text stays a line break.
    void paragraph(const QString& text, const Setting& setting) {
        start(QStringLiteral("p"));
        if (setting.right || setting.keepNext) {
            start(QStringLiteral("pPr"));
            if (setting.keepNext)
                empty(QStringLiteral("keepNext"));
            if (setting.right)
                value(QStringLiteral("jc"), QStringLiteral("right"));
            end();
        }
        start(QStringLiteral("r"));
        if (setting.bold || setting.size) {
            start(QStringLiteral("rPr"));
            if (setting.bold)
                empty(QStringLiteral("b"));
            if (setting.size)
                value(QStringLiteral("sz"), QString::number(setting.size));
            end();
        }
        const QStringList lines = xmlText(text).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                empty(QStringLiteral("br"));
            m_xml.writeStartElement(W, QStringLiteral("t"));
            m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            m_xml.writeCharacters(lines.at(i));
            m_xml.writeEndElement();
        }
        end();
        end();
    }

private:
    QXmlStreamWriter m_xml;
};

// The edges of every line's columns, from the table's left: a column of the
// table's grid lies between two neighbouring edges.
QList<int> gridEdges(const ExportPageColumns& page) {
    QList<int> edges{0};
    for (int line = 0; line < page.lineCount(); ++line) {
        int right = 0;
        for (int c = page.lineStarts.at(line); c < page.lineEnd(line); ++c)
            edges << (right += page.widths.at(c));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

class TableWriter {
public:
    TableWriter(DocumentWriter& w, const ExportPageColumns& page)
        : m_w(w), m_page(page), m_edges(gridEdges(page)) {}

    void properties() {
        m_w.start(QStringLiteral("tblPr"));
        m_w.empty(QStringLiteral("tblW"), {{QStringLiteral("w"), QStringLiteral("0")},
                                           {QStringLiteral("type"), QStringLiteral("auto")}});
        m_w.empty(QStringLiteral("tblLayout"), {{QStringLiteral("type"), QStringLiteral("fixed")}});
        m_w.start(QStringLiteral("tblBorders"));
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
            m_w.border(QLatin1String(side), 4, QStringLiteral("A0A0A0"));
        m_w.end();
        m_w.start(QStringLiteral("tblCellMar"));
        for (const char* side : {"left", "right"})
            m_w.empty(QLatin1String(side),
                      {{QStringLiteral("w"), QString::number(ExportPageColumns::CellGap)},
                       {QStringLiteral("type"), QStringLiteral("dxa")}});
        m_w.end();
        m_w.end();
        m_w.start(QStringLiteral("tblGrid"));
        for (qsizetype i = 1; i < m_edges.size(); ++i)
            m_w.empty(QStringLiteral("gridCol"),
                      {{QStringLiteral("w"), QString::number(m_edges.at(i) - m_edges.at(i - 1))}});
        m_w.end();
    }

    // A record on as many table lines as the page has; the captions repeat on
    // every page, and a record's lines stay on one.
    void record(const QList<ExportValue>& values, bool header, bool bold) {
        for (int line = 0; line < m_page.lineCount(); ++line) {
            m_w.start(QStringLiteral("tr"));
            m_w.start(QStringLiteral("trPr"));
            m_w.empty(QStringLiteral("cantSplit"));
            if (header)
                m_w.empty(QStringLiteral("tblHeader"));
            m_w.end();
            int left = 0;
            for (int c = m_page.lineStarts.at(line); c < m_page.lineEnd(line); ++c) {
                const int right = left + m_page.widths.at(c);
                cell(values.at(c), left, right, header, !header && m_page.wraps() && line == 0,
                     {ExportCellText::alignsRight(values.at(c)), bold, 0,
                      line + 1 < m_page.lineCount()});
                left = right;
            }
            m_w.end();
        }
    }

private:
    void cell(const ExportValue& value, int left, int right, bool shaded, bool opensRecord,
              const Setting& setting) {
        m_w.start(QStringLiteral("tc"));
        m_w.start(QStringLiteral("tcPr"));
        m_w.empty(QStringLiteral("tcW"), {{QStringLiteral("w"), QString::number(right - left)},
                                          {QStringLiteral("type"), QStringLiteral("dxa")}});
        const qsizetype span = m_edges.indexOf(right) - m_edges.indexOf(left);
        if (span > 1)
            m_w.value(QStringLiteral("gridSpan"), QString::number(span));
        if (opensRecord) {
            m_w.start(QStringLiteral("tcBorders"));
            m_w.border(QStringLiteral("top"), 12, QStringLiteral("606060"));
            m_w.end();
        }
        if (shaded)
            m_w.empty(QStringLiteral("shd"), {{QStringLiteral("val"), QStringLiteral("clear")},
                                              {QStringLiteral("color"), QStringLiteral("auto")},
                                              {QStringLiteral("fill"), QStringLiteral("E8E8E8")}});
        m_w.end();
        m_w.paragraph(ExportCellText::text(value), setting);
        m_w.end();
    }

    DocumentWriter& m_w;
    const ExportPageColumns& m_page;
    const QList<int> m_edges;
};

void writeTable(DocumentWriter& w, const ExportSheet& sheet, const ExportPageColumns& page) {
    w.start(QStringLiteral("tbl"));
    TableWriter table(w, page);
    table.properties();
    QList<ExportValue> captions;
    for (int c = 0; c < sheet.columnCount(); ++c)
        captions << ExportValue::fromText(sheet.caption(c));
    table.record(captions, true, true);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QList<ExportValue> values;
        for (int c = 0; c < sheet.columnCount(); ++c)
            values << sheet.value(r, c);
        table.record(values, false, false);
        sheet.rowDone();
    }
    if (const QList<ExportValue> totals = sheet.totals(); !totals.isEmpty())
        table.record(totals, false, true);
    w.end();
}

void writeSection(DocumentWriter& w, const ExportPageColumns& page) {
    const QString margin = QString::number(ExportPageColumns::Margin);
    w.start(QStringLiteral("sectPr"));
    QList<std::pair<QString, QString>> size{
        {QStringLiteral("w"), QString::number(page.pageWidth)},
        {QStringLiteral("h"), QString::number(page.pageHeight)}};
    if (page.landscape)
        size.append({QStringLiteral("orient"), QStringLiteral("landscape")});
    w.empty(QStringLiteral("pgSz"), size);
    w.empty(QStringLiteral("pgMar"), {{QStringLiteral("top"), margin},
                                      {QStringLiteral("right"), margin},
                                      {QStringLiteral("bottom"), margin},
                                      {QStringLiteral("left"), margin}});
    w.end();
}

QByteArray documentXml(const ExportSheet& sheet, const ExportPageColumns& page) {
    QByteArray out;
    DocumentWriter w(&out);
    w.xml().writeStartDocument(QStringLiteral("1.0"), true);
    w.xml().writeNamespace(W, QStringLiteral("w"));
    w.start(QStringLiteral("document"));
    w.start(QStringLiteral("body"));
    const Setting text{false, false, TextSize, false};
    w.paragraph(sheet.header(), {false, true, TitleSize, false});
    w.paragraph(QString(), text);
    if (sheet.columnCount() > 0)
        writeTable(w, sheet, page);
    w.paragraph(QString(), text);
    w.paragraph(sheet.footer(), text);
    writeSection(w, page);
    w.end();
    w.end();
    w.xml().writeEndDocument();
    return out;
}

// The zip library of the spreadsheet writer, so the process holds only one.
class Package {
public:
    explicit Package(const QString& fileName)
        : m_zip(zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE)) {
        if (!m_zip)
            throw EWriteError(QStringLiteral("The document cannot be packed."));
    }
    ~Package() {
        if (m_zip)
            zipClose(m_zip, nullptr);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    void add(const char* name, const QByteArray& data) {
        zip_fileinfo info{};
        const QDateTime now = Clock::now();
        info.tmz_date = {uInt(now.time().second()),    uInt(now.time().minute()),
                         uInt(now.time().hour()),      uInt(now.date().day()),
                         uInt(now.date().month() - 1), uInt(now.date().year())};
        if (zipOpenNewFileInZip64(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(m_zip, data.constData(), unsigned(data.size())) != ZIP_OK ||
            zipCloseFileInZip(m_zip) != ZIP_OK)
            throw EWriteError(QStringLiteral("The document cannot be packed."));
    }

    void close() {
        if (zipClose(std::exchange(m_zip, nullptr), nullptr) != ZIP_OK)
            throw EWriteError(QStringLiteral("The document cannot be packed."));
    }

private:
    zipFile m_zip;
};

} // namespace

QByteArray ExportDocx::render(const ExportSheet& sheet) const {
    const ExportPageColumns page(sheet);
    const QByteArray document = documentXml(sheet, page);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EWriteError(scratch.errorString());
    const QString fileName = scratch.filePath(QStringLiteral("list.docx"));
    {
        Package package(fileName);
        package.add("[Content_Types].xml", ContentTypes);
        package.add("_rels/.rels", Relationships);
        package.add("word/_rels/document.xml.rels", DocumentRelationships);
        package.add("word/document.xml", document);
        package.add("word/styles.xml", stylesXml(page));
        package.close();
    }
    QFile made(fileName);
    if (!made.open(QIODevice::ReadOnly))
        throw EWriteError(made.errorString());
    return made.readAll();
}
