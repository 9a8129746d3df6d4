#include "lists/ExportOds.h"

#include "lists/ExportSheet.h"
#include "lists/ExportZipPackage.h"
#include "platform/DateTime.h"

#include <QLocale>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

const QByteArray MimeType = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

const QByteArray Manifest = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>\n");

const std::pair<const char*, const char*> Namespaces[] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"}};

constexpr double CmPerCharacter = 0.21;

// PT37H05M09S: whole seconds, as the list shows a length, past a day too.
QString isoDuration(double days) {
    const qint64 seconds = Duration::fromDays(days).truncatedToSeconds().wholeSeconds();
    const qint64 whole = std::abs(seconds);
    return QStringLiteral("%1PT%2H%3M%4S")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

class ContentWriter {
public:
    ContentWriter(const ExportSheet& sheet, QByteArray* out) : m_sheet(sheet), m_xml(out) {}

    void write() {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("office:document-content"));
        for (const auto& [prefix, uri] : Namespaces)
            m_xml.writeAttribute(QString(QStringLiteral("xmlns:") + QLatin1String(prefix)),
                                 QLatin1String(uri));
        m_xml.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
        styles();
        m_xml.writeStartElement(QStringLiteral("office:body"));
        m_xml.writeStartElement(QStringLiteral("office:spreadsheet"));
        table();
        m_xml.writeEndDocument();
    }

private:
    void start(const char* name,
               std::initializer_list<std::pair<const char*, QString>> attributes) {
        m_xml.writeStartElement(QLatin1String(name));
        for (const auto& [attribute, value] : attributes)
            m_xml.writeAttribute(QLatin1String(attribute), value);
    }
    void empty(const char* name,
               std::initializer_list<std::pair<const char*, QString>> attributes) {
        start(name, attributes);
        m_xml.writeEndElement();
    }
    void end() { m_xml.writeEndElement(); }

    // The data styles show values in the reader's own order of day, month and
    // year; lengths of time go on counting hours past a day.
    void styles() {
        start("office:automatic-styles", {});
        const QString longStyle = QStringLiteral("long");
        const auto part = [&](const char* name) { empty(name, {{"number:style", longStyle}}); };
        const auto separator = [&](const char* text) {
            m_xml.writeTextElement(QStringLiteral("number:text"), QLatin1String(text));
        };
        const auto datePart = [&] {
            part("number:day");
            separator("/");
            part("number:month");
            separator("/");
            part("number:year");
        };
        const auto timePart = [&] {
            part("number:hours");
            separator(":");
            part("number:minutes");
            separator(":");
            part("number:seconds");
        };
        start("number:date-style", {{"style:name", QStringLiteral("NDate")},
                                    {"number:automatic-order", QStringLiteral("true")}});
        datePart();
        end();
        start("number:date-style", {{"style:name", QStringLiteral("NMoment")},
                                    {"number:automatic-order", QStringLiteral("true")}});
        datePart();
        separator(" ");
        timePart();
        end();
        start("number:time-style", {{"style:name", QStringLiteral("NTime")}});
        timePart();
        end();
        start("number:time-style", {{"style:name", QStringLiteral("NDuration")},
                                    {"number:truncate-on-overflow", QStringLiteral("false")}});
        timePart();
        end();
        start("number:number-style", {{"style:name", QStringLiteral("NMoney")}});
        empty("number:number", {{"number:decimal-places", QStringLiteral("2")},
                                {"number:min-decimal-places", QStringLiteral("2")},
                                {"number:min-integer-digits", QStringLiteral("1")},
                                {"number:grouping", QStringLiteral("true")}});
        end();
        for (const char* name : {"Date", "Moment", "Time", "Duration", "Money"})
            cellStyle(name, QStringLiteral("N") + QLatin1String(name), false);
        cellStyle("Bold", QString(), true);
        cellStyle("Title", QString(), true, QStringLiteral("14pt"));
        cellStyle("Lines", QString(), false, QString(), true);
        for (int c = 0; c < m_sheet.columnCount(); ++c) {
            const double characters = m_sheet.columnWidth(c);
            start("style:style", {{"style:name", QStringLiteral("co%1").arg(c)},
                                  {"style:family", QStringLiteral("table-column")}});
            empty("style:table-column-properties",
                  {{"style:column-width",
                    QString::number(characters * CmPerCharacter, 'f', 2) + QStringLiteral("cm")}});
            end();
        }
        end();
    }

    void cellStyle(const char* name, const QString& dataStyle, bool bold,
                   const QString& size = QString(), bool wrap = false) {
        start("style:style", {{"style:name", QLatin1String(name)},
                              {"style:family", QStringLiteral("table-cell")}});
        if (!dataStyle.isEmpty())
            m_xml.writeAttribute(QStringLiteral("style:data-style-name"), dataStyle);
        if (wrap)
            empty("style:table-cell-properties", {{"fo:wrap-option", QStringLiteral("wrap")},
                                                  {"style:vertical-align", QStringLiteral("top")}});
        if (bold || !size.isEmpty()) {
            start("style:text-properties", {});
            if (bold)
                m_xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
            if (!size.isEmpty())
                m_xml.writeAttribute(QStringLiteral("fo:font-size"), size);
            end();
        }
        end();
    }

    void table() {
        QString name = m_sheet.header().trimmed();
        start("table:table", {{"table:name", name.isEmpty() ? QStringLiteral("List") : name}});
        for (int c = 0; c < m_sheet.columnCount(); ++c)
            empty("table:table-column", {{"table:style-name", QStringLiteral("co%1").arg(c)}});
        start("table:table-row", {});
        textCell(m_sheet.header(), "Title");
        end();
        // Printed on every page.
        start("table:table-header-rows", {});
        start("table:table-row", {});
        for (int c = 0; c < m_sheet.columnCount(); ++c)
            textCell(m_sheet.caption(c), "Bold");
        end();
        end();
        for (int r = 0; r < m_sheet.rowCount(); ++r) {
            start("table:table-row", {});
            for (int c = 0; c < m_sheet.columnCount(); ++c)
                cell(m_sheet.value(r, c));
            end();
            m_sheet.rowDone();
        }
        const QList<ExportValue> totals = m_sheet.totals();
        if (!totals.isEmpty()) {
            start("table:table-row", {});
            for (const ExportValue& total : totals)
                cell(total);
            end();
        }
        start("table:table-row", {});
        empty("table:table-cell", {});
        end();
        start("table:table-row", {});
        textCell(m_sheet.footer(), nullptr);
        end();
        end();
    }

    void cell(const ExportValue& value) {
        switch (value.kind) {
        case ExportValue::Kind::Null:
            empty("table:table-cell", {});
            return;
        case ExportValue::Kind::Number:
            valueCell("float", "office:value",
                      QString::number(value.number, 'g', QLocale::FloatingPointShortest), nullptr);
            return;
        case ExportValue::Kind::Money:
            valueCell("float", "office:value", QString::number(value.number, 'f', 2), "Money");
            return;
        case ExportValue::Kind::Rate:
            valueCell("float", "office:value",
                      QString::number(value.number, 'g', QLocale::FloatingPointShortest), nullptr);
            return;
        case ExportValue::Kind::Date:
            valueCell("date", "office:date-value",
                      DateTime::toDate(value.number).toString(Qt::ISODate), "Date");
            return;
        case ExportValue::Kind::Time:
            // A time of day has no day; a moment has both.
            if (std::floor(value.number) == 0)
                valueCell("time", "office:time-value", isoDuration(value.number), "Time");
            else
                valueCell("date", "office:date-value",
                          DateTime::toQDateTime(value.number).toString(Qt::ISODate), "Moment");
            return;
        case ExportValue::Kind::Duration:
            valueCell("time", "office:time-value", isoDuration(value.number), "Duration");
            return;
        case ExportValue::Kind::Boolean:
            textCell(value.boolean() ? QStringLiteral("Y") : QStringLiteral("N"), nullptr);
            return;
        case ExportValue::Kind::Text:
            textCell(value.text, value.text.contains(QLatin1Char('\n')) ? "Lines" : nullptr);
            return;
        }
    }

    void valueCell(const char* type, const char* attribute, const QString& value,
                   const char* style) {
        start("table:table-cell", {{"office:value-type", QLatin1String(type)}});
        m_xml.writeAttribute(QLatin1String(attribute), value);
        if (style)
            m_xml.writeAttribute(QStringLiteral("table:style-name"), QLatin1String(style));
        end();
    }

    // A paragraph a line; runs of spaces are kept, which a reader would fold.
    void textCell(const QString& text, const char* style) {
        start("table:table-cell", {{"office:value-type", QStringLiteral("string")}});
        if (style)
            m_xml.writeAttribute(QStringLiteral("table:style-name"), QLatin1String(style));
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            start("text:p", {});
            qsizetype i = 0;
            while (i < line.size()) {
                const qsizetype run = line.indexOf(QStringLiteral("  "), i);
                if (run < 0) {
                    m_xml.writeCharacters(line.mid(i));
                    break;
                }
                m_xml.writeCharacters(line.mid(i, run + 1 - i));
                qsizetype after = run + 1;
                while (after < line.size() && line.at(after) == QLatin1Char(' '))
                    ++after;
                empty("text:s", {{"text:c", QString::number(after - run - 1)}});
                i = after;
            }
            end();
        }
        end();
    }

    const ExportSheet& m_sheet;
    QXmlStreamWriter m_xml;
};

} // namespace

QByteArray ExportOds::render(const ExportSheet& sheet) const {
    QByteArray content;
    ContentWriter(sheet, &content).write();
    ExportZipPackage package;
    // The type first and unpacked, where readers look for it.
    package.add("mimetype", MimeType, ExportZipPackage::Packing::Stored);
    package.add("META-INF/manifest.xml", Manifest);
    package.add("content.xml", content);
    return package.finish();
}
