#include "platform/IniFile.h"

#include "platform/AtomicFile.h"

#include <QFile>

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString section;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            SetValue(section, line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
}

std::optional<QString> IniFile::Value(const QString& section, const QString& name) const {
    for (const Entry& e : m_entries) {
        if (e.section == section && e.name == name)
            return e.value;
    }
    return std::nullopt;
}

void IniFile::SetValue(const QString& section, const QString& name, const QString& value) {
    for (Entry& e : m_entries) {
        if (e.section == section && e.name == name) {
            e.value = value;
            return;
        }
    }
    // A new name goes after the last one of its section, or opens the section at the end.
    qsizetype at = m_entries.size();
    for (qsizetype i = m_entries.size(); i > 0; --i) {
        if (m_entries[i - 1].section == section) {
            at = i;
            break;
        }
    }
    m_entries.insert(at, {section, name, value});
}

bool IniFile::Save(QString& error) const {
    QByteArray text;
    const QString* section = nullptr;
    for (const Entry& e : m_entries) {
        if (!section || *section != e.section) {
            if (section)
                text += '\n';
            text += '[' + e.section.toUtf8() + "]\n";
            section = &e.section;
        }
        text += e.name.toUtf8() + '=' + e.value.toUtf8() + '\n';
    }
    return AtomicFile::Write(m_fileName, text, error);
}
