#include "platform/MessageBoxDialog.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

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
    const std::pair<MessageButton, QMessageBox::StandardButton> map[] = {
        {YesButton, QMessageBox::Yes},
        {NoAnswerButton, QMessageBox::No},
        {OkButton, QMessageBox::Ok},
        {CancelButton, QMessageBox::Cancel},
    };
    for (const auto& [ours, theirs] : map) {
        if (buttons & ours)
            box.addButton(theirs);
    }
    const int answer = box.exec();
    for (const auto& [ours, theirs] : map) {
        if (answer == theirs)
            return ours;
    }
    return buttons & CancelButton ? CancelButton : NoButton;
}

} // namespace

void InstallDialogMessageHandler() {
    SetMessageHandler(showDialog);
}
