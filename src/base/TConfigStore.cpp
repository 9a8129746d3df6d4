/*
 * Holds a settings file in memory as an ordered list of section, name and value entries, filled
 * from the XML when the object is made and written back whole by Save. A read returns the first
 * entry that matches both section and name. A write changes that entry, or appends a new one when
 * there is none. Values outside any section carry the empty section name.
 */
#include "base/TConfigStore.h"

#include "platform/AtomicFile.h"
#include "platform/RunFolders.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString rootName = QStringLiteral("Configuration");

} // namespace

TConfigStore::TConfigStore(const QString& fileName) : m_fileName(fileName) {
    Load();
}

QString TConfigStore::MainFormFileName() {
    return SettingsFolder() + QStringLiteral("mainform.xml");
}

void TConfigStore::Load() {
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != rootName)
        return;
    // Entries are gathered in a local list and kept only when the whole file parses, so a file
    // that breaks partway leaves the store empty.
    QList<Entry> entries;
    // Depth 1 is the root; an element at depth 2 is a root value or a section.
    QString outer;
    QString inner;
    int depth = 1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A start element at depth 2 names a root value or a section; one at depth 3 or deeper
        // names a value inside the current section.
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            (depth == 2 ? outer : inner) = xml.name().toString();
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            // Text is stored only at depths 2 and 3. An element that is empty or holds only
            // whitespace adds no entry, so it later reads as missing.
            if (depth == 2)
                entries.append({QString(), outer, xml.text().toString()});
            else if (depth == 3)
                entries.append({outer, inner, xml.text().toString()});
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (!xml.hasError())
        m_entries = entries;
}

std::optional<QString> TConfigStore::ReadString(const QString& section, const QString& name) const {
    for (const Entry& e : m_entries) {
        if (e.section == section && e.name == name)
            return e.value;
    }
    return std::nullopt;
}

std::optional<int> TConfigStore::ReadInteger(const QString& section, const QString& name) const {
    const std::optional<QString> text = ReadString(section, name);
    bool ok = false;
    // A missing value leaves ok false and gives nothing. " 12" trims to 12, while "12a" fails
    // toInt and also gives nothing.
    const int value = text ? text->trimmed().toInt(&ok) : 0;
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> TConfigStore::ReadBool(const QString& section, const QString& name) const {
    // toUpper makes the comparison case-insensitive, so "yes" counts as true. A missing value
    // becomes the empty word and gives nothing.
    const QString word = ReadString(section, name).value_or(QString()).trimmed().toUpper();
    if (word == QLatin1String("TRUE") || word == QLatin1String("YES") || word == QLatin1String("Y"))
        return true;
    if (word == QLatin1String("FALSE") || word == QLatin1String("NO") || word == QLatin1String("N"))
        return false;
    return std::nullopt;
}

void TConfigStore::WriteString(const QString& section, const QString& name, const QString& value) {
    for (Entry& e : m_entries) {
        if (e.section == section && e.name == name) {
            e.value = value;
            return;
        }
    }
    // New names go to the end of the list, so Save keeps the order in which each name was first
    // seen.
    m_entries.append({section, name, value});
}

void TConfigStore::WriteInteger(const QString& section, const QString& name, int value) {
    WriteString(section, name, QString::number(value));
}

void TConfigStore::WriteBool(const QString& section, const QString& name, bool value) {
    WriteString(section, name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

bool TConfigStore::Save(QString* error) const {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(rootName);
    // Root values are written first, and section names are collected in the order they first
    // appear. Entries ("",A), (MainForm,Top), ("",B) are written as A and B under the root, then a
    // MainForm section holding Top.
    QStringList sections;
    for (const Entry& e : m_entries) {
        if (e.section.isEmpty())
            xml.writeTextElement(e.name, e.value);
        else if (!sections.contains(e.section))
            sections.append(e.section);
    }
    for (const QString& section : sections) {
        xml.writeStartElement(section);
        for (const Entry& e : m_entries) {
            if (e.section == section)
                xml.writeTextElement(e.name, e.value);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    QString reason;
    const bool written = AtomicFile::Write(m_fileName, text, reason);
    if (error)
        *error = reason;
    return written;
}
