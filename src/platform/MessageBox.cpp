#include "platform/MessageBox.h"

#include "platform/ModalScope.h"

#include <QCoreApplication>
#include <QTextStream>

#include <utility>

namespace {

// Without a window system a box can only be written out; the answer is the first button.
MessageButton writeToConsole(MessageKind, const QString& caption, const QString& text,
                             MessageButtons buttons) {
    QTextStream(stderr) << caption << QLatin1String(": ") << text << Qt::endl;
    for (int b : {OkButton, YesButton, NoAnswerButton, CancelButton}) {
        if (buttons & b)
            return MessageButton(b);
    }
    return NoButton;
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

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}
