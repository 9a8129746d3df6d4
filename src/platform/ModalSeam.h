#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// Modal dialogs and file choosers are shown through here, so tests can drive
// them and give their results without a person.
int ExecModal(QDialog& dialog);

using ModalHandler = std::function<int(QDialog&)>;
ModalHandler SetModalHandler(ModalHandler handler);

enum class FileChoice { Open, Save, Folder };
using FileChooser = std::function<QString(FileChoice, QWidget* parent, const QString& caption,
                                          const QString& start, const QString& filter)>;

// Returns the chosen path, or an empty text when the user cancelled.
QString ChooseFile(FileChoice choice, QWidget* parent, const QString& caption,
                   const QString& start = QString(), const QString& filter = QString());
FileChooser SetFileChooser(FileChooser chooser);
