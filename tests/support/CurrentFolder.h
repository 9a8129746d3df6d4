#pragma once

#include <QString>
#include <QTemporaryDir>

// An empty temporary folder made the process's current folder, where the
// program keeps its drop-down list files; the folder before comes back at the end.
class CurrentFolder {
public:
    CurrentFolder();
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_previous;
    QTemporaryDir m_folder;
};

// A file's whole content, or "(missing)".
QByteArray FileText(const QString& name);
// Writes the file anew with the content; fails the test when it cannot.
void WriteFile(const QString& name, const QByteArray& content);
