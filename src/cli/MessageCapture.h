#pragma once

#include "platform/MessageBox.h"

class CommandOutput;

// While it lives, the program's message boxes are lines of a command's
// standard error instead of windows. A question is answered Yes when the
// command was given --yes, else No (or Cancel), and the line says so.
class MessageCapture {
public:
    MessageCapture(CommandOutput& output, bool answerYes);
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // Whether an error was told: the command failed, whatever it returned.
    bool ErrorShown() const { return m_errorShown; }

private:
    MessageButton Show(MessageKind kind, const QString& text, MessageButtons buttons);

    CommandOutput& m_output;
    bool m_answerYes;
    bool m_errorShown = false;
    MessageHandler m_previous;
};
