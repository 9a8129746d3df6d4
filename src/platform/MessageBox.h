#pragma once

#include <QString>

#include <functional>

// Every message box of the program goes through ShowMessage, so tests can
// answer boxes and read back the ones shown.
enum class MessageKind { Information, Warning, Error, Confirmation };

enum MessageButton : int {
    NoButton = 0,
    OkButton = 1,
    YesButton = 2,
    NoAnswerButton = 4,
    CancelButton = 8,
    ReloadButton = 16,      // a record changed by someone else: read it again
    KeepEditingButton = 32, // or keep one's own input
    OpenFolderButton = 64,  // show the folder of a file just written
};
using MessageButtons = int;

using MessageHandler = std::function<MessageButton(MessageKind, const QString& caption,
                                                   const QString& text, MessageButtons buttons)>;

MessageButton ShowMessage(MessageKind kind, const QString& caption, const QString& text,
                          MessageButtons buttons);

// The standard caption of a message of this kind.
QString DefaultMessageCaption(MessageKind kind);

// From now on every message goes to standard error and is answered at once:
// OK where offered, else No or Cancel, so that nothing more is tried. For a
// program ending on a signal, where no window may wait for an answer.
void AnswerMessagesUnattended();

// Installs the handler that shows boxes; returns the one it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);
