#include "lists/ExportDocx.h"

#include "lists/ExportDocxTable.h"
#include "lists/ExportDocxWriter.h"
#include "lists/ExportPageColumns.h"
#include "lists/ExportSheet.h"
#include "lists/ExportTextWidth.h"
#include "lists/ExportZipPackage.h"

namespace {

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

// The typeface the columns were measured in, at the table's size, and no room
// around paragraphs: every paragraph and cell takes these unless it says more.
QByteArray stylesXml(const ExportPageColumns& page) {
    const QString size = QString::number(page.fontSize);
    QByteArray out;
    ExportDocxWriter w(&out);
    w.startDocument();
    w.start(QStringLiteral("styles"));
    w.start(QStringLiteral("docDefaults"));
    w.start(QStringLiteral("rPrDefault"));
    w.start(QStringLiteral("rPr"));
    w.empty(QStringLiteral("rFonts"), {{QStringLiteral("ascii"), ExportTextWidth::Family},
                                       {QStringLiteral("hAnsi"), ExportTextWidth::Family},
                                       {QStringLiteral("cs"), ExportTextWidth::Family}});
    w.value(QStringLiteral("sz"), size);
    w.value(QStringLiteral("szCs"), size);
    w.end();
    w.end();
    w.start(QStringLiteral("pPrDefault"));
    w.start(QStringLiteral("pPr"));
    w.empty(QStringLiteral("spacing"), {{QStringLiteral("before"), QStringLiteral("0")},
                                        {QStringLiteral("after"), QStringLiteral("0")}});
    w.endDocument();
    return out;
}

void writeSection(ExportDocxWriter& w, const ExportPageColumns& page) {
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
    ExportDocxWriter w(&out);
    w.startDocument();
    w.start(QStringLiteral("document"));
    w.start(QStringLiteral("body"));
    const DocxSetting text{false, false, TextSize, false};
    w.paragraph(sheet.header(), {false, true, TitleSize, false});
    w.paragraph(QString(), text);
    if (sheet.columnCount() > 0)
        ExportDocxTable(w, page).write(sheet);
    w.paragraph(QString(), text);
    w.paragraph(sheet.footer(), text);
    writeSection(w, page);
    w.endDocument();
    return out;
}

} // namespace

QByteArray ExportDocx::render(const ExportSheet& sheet) const {
    const ExportPageColumns page(sheet);
    ExportZipPackage package;
    package.add("[Content_Types].xml", ContentTypes);
    package.add("_rels/.rels", Relationships);
    package.add("word/_rels/document.xml.rels", DocumentRelationships);
    package.add("word/document.xml", documentXml(sheet, page));
    package.add("word/styles.xml", stylesXml(page));
    return package.finish();
}
