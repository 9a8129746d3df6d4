#include "platform/ModalSeam.h"

#include "platform/FileDialogLabels.h"
#include "platform/LabelNames.h"
#include "platform/ModalScope.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>

#include <utility>

namespace {

ModalHandler& modalHandler() {
    static ModalHandler handler = [](QDialog& dialog) { return dialog.exec(); };
    return handler;
}

QString chooseWithDialog(FileChoice choice, QWidget* parent, const QString& caption,
                         const QString& start, const QString& filter) {
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    switch (choice) {
    case FileChoice::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileChoice::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    LabelFileDialog(dialog);
    return ExecModal(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

int ExecModal(QDialog& dialog) {
    const ModalScope open;
    // The dialog is complete now: its labels name their controls.
    NameControlsByLabels(&dialog);
    // The person goes on where they were; left alone, the window below puts
    // the focus on whatever it likes (the page's tab).
    const QPointer<QWidget> before = QApplication::focusWidget();
    const int result = modalHandler()(dialog);
    if (before && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::ActiveWindowFocusReason);
    return result;
}

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(modalHandler(), std::move(handler));
}

void UseFileDialogs() {
    SetFileChooser(chooseWithDialog);
}
