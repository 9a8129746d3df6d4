#pragma once

#include <QString>

// Options as the file in a settings folder stores them, read without an
// options object (which would write a missing file), by the same reader as
// TProgramOptions: for another program folder's options, and for what
// `quorvane where` tells.
namespace StoredOptions {

QString FileNameIn(const QString& settingsFolder); // its quorvane.xml

enum class Folder { Data, Backup };
// The folder as the program with that data folder reads it: stored relative
// to the data folder, or its default there when the file says nothing.
QString FolderIn(const QString& settingsFolder, const QString& dataFolder, Folder folder);
// The server's database; empty for the file.
QString ServerIn(const QString& settingsFolder);

} // namespace StoredOptions
