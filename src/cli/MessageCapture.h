#pragma once

#include "platform/MessageBox.h"

#include <QHash>

class CommandOutput;

// While it lives, the program's message boxes are lines of a command's
// standard error instead of windows. A question is answered Yes when the
// command was given --yes, else No (or Cancel), and the line says so. --yes
// agrees to the same question a few times only: a step that fails on every
// try asks on for ever, and the command must end.
class MessageCapture {
public:
    MessageCapture(CommandOutput& output, bool answerYes);
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // Whether a warning or an error was told, or a question answered no: the
    // command failed, whatever it returned.
    bool Failed() const { return m_failed; }

private:
    MessageButton Show(MessageKind kind, const QString& text, MessageButtons buttons);

    CommandOutput& m_output;
    bool m_answerYes;
    bool m_failed = false;
    // How often --yes agreed to each question, by its first line.
    QHash<QString, int> m_agreed;
    MessageHandler m_previous;
};
