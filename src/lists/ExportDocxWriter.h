#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>

#include <utility>

// How a paragraph of a Word document is set; a size of 0 is the document's.
struct DocxSetting {
    bool right = false;
    bool bold = false;
    int size = 0;          // half-points
    bool keepNext = false; // on the page of the paragraph after it
};

// Writes the elements of a Word document's parts in their namespace.
class ExportDocxWriter {
public:
    explicit ExportDocxWriter(QByteArray* out);

    void startDocument();
    void endDocument();
    void start(const QString& name);
    void end();
    void empty(const QString& name, const QList<std::pair<QString, QString>>& attributes = {});
    void value(const QString& name, const QString& value);
    void border(const QString& side, int eighthPoints, const QString& colour);
    // One paragraph; a line break in the text stays a line break.
    void paragraph(const QString& text, const DocxSetting& setting);

private:
    QXmlStreamWriter m_xml;
};
