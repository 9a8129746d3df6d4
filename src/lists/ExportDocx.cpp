#include "lists/ExportDocx.h"

#include "lists/ExportCellText.h"
#include "lists/ExportPageColumns.h"
#include "lists/ExportSheet.h"
#include "platform/Clock.h"
#include "platform/WriteError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <minizip/zip.h>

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
    "</Types>\n");

const QByteArray Relationships = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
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

    // One paragraph; a line break in the text stays a line break.
    void paragraph(const QString& text, bool right, bool bold, int size) {
        start(QStringLiteral("p"));
        start(QStringLiteral("pPr"));
        empty(QStringLiteral("spacing"), {{QStringLiteral("before"), QStringLiteral("0")},
                                          {QStringLiteral("after"), QStringLiteral("0")}});
        if (right)
            empty(QStringLiteral("jc"), {{QStringLiteral("val"), QStringLiteral("right")}});
        end();
        start(QStringLiteral("r"));
        start(QStringLiteral("rPr"));
        if (bold)
            empty(QStringLiteral("b"));
        empty(QStringLiteral("sz"), {{QStringLiteral("val"), QString::number(size)}});
        end();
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

    void cell(int width, const QString& text, bool right, bool header) {
        start(QStringLiteral("tc"));
        start(QStringLiteral("tcPr"));
        empty(QStringLiteral("tcW"), {{QStringLiteral("w"), QString::number(width)},
                                      {QStringLiteral("type"), QStringLiteral("dxa")}});
        if (header)
            empty(QStringLiteral("shd"), {{QStringLiteral("val"), QStringLiteral("clear")},
                                          {QStringLiteral("color"), QStringLiteral("auto")},
                                          {QStringLiteral("fill"), QStringLiteral("E8E8E8")}});
        end();
        paragraph(text, right, header, TextSize);
        end();
    }

private:
    QXmlStreamWriter m_xml;
};

void writeTableProperties(DocumentWriter& w, const ExportPageColumns& page) {
    w.start(QStringLiteral("tblPr"));
    w.empty(QStringLiteral("tblW"), {{QStringLiteral("w"), QStringLiteral("0")},
                                     {QStringLiteral("type"), QStringLiteral("auto")}});
    w.empty(QStringLiteral("tblLayout"), {{QStringLiteral("type"), QStringLiteral("fixed")}});
    w.start(QStringLiteral("tblBorders"));
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        w.empty(QLatin1String(side), {{QStringLiteral("val"), QStringLiteral("single")},
                                      {QStringLiteral("sz"), QStringLiteral("4")},
                                      {QStringLiteral("space"), QStringLiteral("0")},
                                      {QStringLiteral("color"), QStringLiteral("A0A0A0")}});
    w.end();
    w.end();
    w.start(QStringLiteral("tblGrid"));
    for (const int width : page.widths)
        w.empty(QStringLiteral("gridCol"), {{QStringLiteral("w"), QString::number(width)}});
    w.end();
}

void writeTable(DocumentWriter& w, const ExportSheet& sheet, const ExportPageColumns& page) {
    w.start(QStringLiteral("tbl"));
    writeTableProperties(w, page);
    w.start(QStringLiteral("tr"));
    w.start(QStringLiteral("trPr"));
    w.empty(QStringLiteral("tblHeader"));
    w.end();
    for (int c = 0; c < sheet.columnCount(); ++c)
        w.cell(page.widths.at(c), sheet.caption(c), false, true);
    w.end();
    const auto row = [&w, &page](const QList<ExportValue>& values, bool bold) {
        w.start(QStringLiteral("tr"));
        for (qsizetype c = 0; c < values.size(); ++c)
            w.cell(page.widths.at(c), ExportCellText::text(values.at(c)),
                   ExportCellText::alignsRight(values.at(c)), bold);
        w.end();
    };
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QList<ExportValue> values;
        for (int c = 0; c < sheet.columnCount(); ++c)
            values << sheet.value(r, c);
        row(values, false);
        sheet.rowDone();
    }
    if (const QList<ExportValue> totals = sheet.totals(); !totals.isEmpty())
        row(totals, true);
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

QByteArray documentXml(const ExportSheet& sheet) {
    const ExportPageColumns page(sheet);
    QByteArray out;
    DocumentWriter w(&out);
    w.xml().writeStartDocument(QStringLiteral("1.0"), true);
    w.xml().writeNamespace(W, QStringLiteral("w"));
    w.start(QStringLiteral("document"));
    w.start(QStringLiteral("body"));
    w.paragraph(sheet.header(), false, true, TitleSize);
    w.paragraph(QString(), false, false, TextSize);
    if (sheet.columnCount() > 0)
        writeTable(w, sheet, page);
    w.paragraph(QString(), false, false, TextSize);
    w.paragraph(sheet.footer(), false, false, TextSize);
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
    const QByteArray document = documentXml(sheet);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EWriteError(scratch.errorString());
    const QString fileName = scratch.filePath(QStringLiteral("list.docx"));
    {
        Package package(fileName);
        package.add("[Content_Types].xml", ContentTypes);
        package.add("_rels/.rels", Relationships);
        package.add("word/document.xml", document);
        package.close();
    }
    QFile made(fileName);
    if (!made.open(QIODevice::ReadOnly))
        throw EWriteError(made.errorString());
    return made.readAll();
}
