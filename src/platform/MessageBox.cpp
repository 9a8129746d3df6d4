#include "platform/MessageBox.h"

#include "platform/ModalScope.h"

#include <QCoreApplication>
#include <QTextStream>

#include <initializer_list>
#include <utility>

namespace {

MessageButton writeOut(const QString& caption, const QString& text, MessageButtons buttons,
                       std::initializer_list<MessageButton> preferred) {
    QTextStream(stderr) << caption << QLatin1String(": ") << text << Qt::endl;
    for (MessageButton b : preferred) {
        if (buttons & b)
            return b;
    }
    return NoButton;
}

// Without a window system a box can only be written out; the answer is the first button.
MessageButton writeToConsole(MessageKind, const QString& caption, const QString& text,
                             MessageButtons buttons) {
    return writeOut(caption, text, buttons,
                    {OkButton, YesButton, NoAnswerButton, CancelButton, KeepEditingButton});
}

MessageButton answerUnattended(MessageKind, const QString& caption, const QString& text,
                               MessageButtons buttons) {
    return writeOut(caption, text, buttons,
                    {OkButton, NoAnswerButton, CancelButton, KeepEditingButton});
}

MessageHandler& currentHandler() {
    static MessageHandler handler = writeToConsole;
    return handler;
}

} // namespace

MessageButton ShowMessage(MessageKind kind, const QString& caption, const QString& text,
                          MessageButtons buttons) {
    const ModalScope open;
    return currentHandler()(kind, caption, text, buttons);
}

QString DefaultMessageCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    return QString();
}

void AnswerMessagesUnattended() {
    SetMessageHandler(answerUnattended);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}
