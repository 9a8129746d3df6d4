#pragma once

#include <QList>
#include <QString>

#include <optional>

// A small XML settings file with the root element "Configuration": values sit
// directly under the root or in one level of sections ("MainForm"). Booleans
// are written as TRUE/FALSE and read from TRUE, YES, Y or FALSE, NO, N.
//
// Load, change and Save in one go: two stores kept open on the same file would
// overwrite each other's values.
class TConfigStore {
public:
    // Reads the file when it exists; a missing or unreadable file gives an empty store.
    explicit TConfigStore(const QString& fileName);

    // mainform.xml in the program folder: the main window's placement and the
    // timer grid's height.
    static QString MainFormFileName();

    std::optional<QString> ReadString(const QString& section, const QString& name) const;
    std::optional<int> ReadInteger(const QString& section, const QString& name) const;
    std::optional<bool> ReadBool(const QString& section, const QString& name) const;

    void WriteString(const QString& section, const QString& name, const QString& value);
    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteBool(const QString& section, const QString& name, bool value);

    // Replaces the file atomically; false when it cannot be written (the old file
    // stays), with the reason in `error` when given.
    bool Save(QString* error = nullptr) const;

private:
    struct Entry {
        QString section;
        QString name;
        QString value;
    };

    void Load();

    QString m_fileName;
    QList<Entry> m_entries;
};
