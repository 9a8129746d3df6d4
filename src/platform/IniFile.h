#pragma once

#include <QList>
#include <QString>

#include <optional>

// A small INI file of "[section]" headings and "name=value" lines, kept in the
// order read so that sections written by other windows stay as they were. Names
// and values are plain words and numbers; lines of any other kind are dropped.
class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file gives an empty one.
    explicit IniFile(const QString& fileName);

    std::optional<QString> Value(const QString& section, const QString& name) const;
    void SetValue(const QString& section, const QString& name, const QString& value);

    // Replaces the file atomically; false with the reason when it cannot be written.
    bool Save(QString& error) const;

private:
    struct Entry {
        QString section;
        QString name;
        QString value;
    };

    QString m_fileName;
    QList<Entry> m_entries;
};
