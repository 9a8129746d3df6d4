#pragma once

#include <QString>
#include <QStringList>

// The drop-down list files: plain UTF-8 text, one value a line, named without a
// folder and so kept in the process's current working directory.
namespace ListFile {

// The file's lines. A missing file gives the list's defaults, so that a new
// installation starts with common values; a file that cannot be read, or
// that someone emptied, gives none.
QStringList Load(const QString& fileName);

// What a list offers before anyone has saved it: a few common values for the
// expenses' categories, types and payment types, none for the others.
QStringList Defaults(const QString& fileName);

// Replaces the file atomically with one line per value. On failure the old file
// is kept and error tells why.
bool Save(const QString& fileName, const QStringList& values, QString& error);

} // namespace ListFile
