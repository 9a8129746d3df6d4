#include "platform/ModalSeam.h"

#include "platform/LabelNames.h"
#include "platform/ModalScope.h"

#include <QDialog>
#include <QFileDialog>

#include <utility>

namespace {

ModalHandler& modalHandler() {
    static ModalHandler handler = [](QDialog& dialog) { return dialog.exec(); };
    return handler;
}

QString chooseWithDialog(FileChoice choice, QWidget* parent, const QString& caption,
                         const QString& start, const QString& filter) {
    switch (choice) {
    case FileChoice::Open:
        return QFileDialog::getOpenFileName(parent, caption, start, filter);
    case FileChoice::Save:
        return QFileDialog::getSaveFileName(parent, caption, start, filter);
    case FileChoice::Folder:
        return QFileDialog::getExistingDirectory(parent, caption, start);
    }
    return QString();
}

} // namespace

int ExecModal(QDialog& dialog) {
    const ModalScope open;
    // The dialog is complete now: its labels name their controls.
    NameControlsByLabels(&dialog);
    return modalHandler()(dialog);
}

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(modalHandler(), std::move(handler));
}

void UseFileDialogs() {
    SetFileChooser(chooseWithDialog);
}
