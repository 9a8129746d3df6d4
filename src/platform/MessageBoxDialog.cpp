#include "platform/MessageBoxDialog.h"

#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A notice without buttons stays on screen while the caller works and goes as
// soon as the event loop runs again.
void showNotice(MessageKind kind, const QString& caption, const QString& text) {
    auto* box = new QMessageBox(iconOf(kind), caption, text, QMessageBox::NoButton,
                                QApplication::activeWindow());
    box->setStandardButtons(QMessageBox::NoButton); // else an OK button is added on show
    box->show();
    box->repaint();
    box->deleteLater();
}

MessageButton showDialog(MessageKind kind, const QString& caption, const QString& text,
                         MessageButtons buttons) {
    if (buttons == NoButton) {
        showNotice(kind, caption, text);
        return NoButton;
    }
    QMessageBox box(iconOf(kind), caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::pair<MessageButton, QMessageBox::StandardButton> standard[] = {
        {YesButton, QMessageBox::Yes},
        {NoAnswerButton, QMessageBox::No},
        {OkButton, QMessageBox::Ok},
        {CancelButton, QMessageBox::Cancel},
    };
    QList<std::pair<MessageButton, QAbstractButton*>> shown;
    for (const auto& [ours, theirs] : standard) {
        if (buttons & ours)
            shown.append({ours, box.addButton(theirs)});
    }
    if (buttons & ReloadButton)
        shown.append(
            {ReloadButton, box.addButton(QStringLiteral("&Reload"), QMessageBox::AcceptRole)});
    if (buttons & OpenFolderButton) {
        shown.append({OpenFolderButton,
                      box.addButton(QStringLiteral("Open &Folder"), QMessageBox::ActionRole)});
        // Escape closes the box as OK does, which a button of actions would not.
        box.setEscapeButton(box.button(QMessageBox::Ok));
    }
    if (buttons & KeepEditingButton) {
        QPushButton* keep = box.addButton(QStringLiteral("&Keep editing"), QMessageBox::RejectRole);
        // Enter keeps the person's input; dropping it is a choice.
        box.setDefaultButton(keep);
        shown.append({KeepEditingButton, keep});
    }
    box.exec();
    for (const auto& [ours, button] : std::as_const(shown)) {
        if (box.clickedButton() == button)
            return ours;
    }
    if (buttons & CancelButton)
        return CancelButton;
    return buttons & KeepEditingButton ? KeepEditingButton : NoButton;
}

} // namespace

void InstallDialogMessageHandler() {
    SetMessageHandler(showDialog);
}
