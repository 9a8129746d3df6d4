#include "lists/ExportDocxWriter.h"

namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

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

} // namespace

ExportDocxWriter::ExportDocxWriter(QByteArray* out) : m_xml(out) {}

void ExportDocxWriter::startDocument() {
    m_xml.writeStartDocument(QStringLiteral("1.0"), true);
    m_xml.writeNamespace(W, QStringLiteral("w"));
}

void ExportDocxWriter::endDocument() {
    m_xml.writeEndDocument();
}

void ExportDocxWriter::start(const QString& name) {
    m_xml.writeStartElement(W, name);
}

void ExportDocxWriter::end() {
    m_xml.writeEndElement();
}

void ExportDocxWriter::empty(const QString& name,
                             const QList<std::pair<QString, QString>>& attributes) {
    m_xml.writeEmptyElement(W, name);
    for (const auto& [attribute, value] : attributes)
        m_xml.writeAttribute(W, attribute, value);
}

void ExportDocxWriter::value(const QString& name, const QString& value) {
    empty(name, {{QStringLiteral("val"), value}});
}

void ExportDocxWriter::border(const QString& side, int eighthPoints, const QString& colour) {
    empty(side, {{QStringLiteral("val"), QStringLiteral("single")},
                 {QStringLiteral("sz"), QString::number(eighthPoints)},
                 {QStringLiteral("space"), QStringLiteral("0")},
                 {QStringLiteral("color"), colour}});
}

void ExportDocxWriter::paragraph(const QString& text, const DocxSetting& setting) {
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
