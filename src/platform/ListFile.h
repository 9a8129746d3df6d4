#pragma once

#include <QString>
#include <QStringList>

// The drop-down list files: plain UTF-8 text, one value a line, named without a
// folder and so kept in the process's current working directory.
namespace ListFile {

// The file's lines; none when the file is missing or cannot be read.
QStringList Load(const QString& fileName);

// Replaces the file atomically with one line per value. On failure the old file
// is kept and error tells why.
bool Save(const QString& fileName, const QStringList& values, QString& error);

} // namespace ListFile
