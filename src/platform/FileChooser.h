#pragma once

#include <QString>

#include <functional>

class QWidget;

// File and folder choices go through here, so tests can give their results
// without a person. The program installs the file dialogs at start
// (UseFileDialogs); until then every choice is cancelled.
enum class FileChoice { Open, Save, Folder };
using FileChooser = std::function<QString(FileChoice, QWidget* parent, const QString& caption,
                                          const QString& start, const QString& filter)>;

// Returns the chosen path, or an empty text when the user cancelled.
QString ChooseFile(FileChoice choice, QWidget* parent, const QString& caption,
                   const QString& start = QString(), const QString& filter = QString());
FileChooser SetFileChooser(FileChooser chooser);
