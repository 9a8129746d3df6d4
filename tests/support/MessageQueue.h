#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QString>

#include <functional>

// Answers the program's message boxes during a test and keeps each box shown.
// A box with no queued answer, or an answer left unused, fails the test.
class MessageQueue {
public:
    struct Shown {
        MessageKind kind;
        QString caption;
        QString text;
        MessageButtons buttons;
    };

    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // whenShown runs while its box is up, to look at what the person sees behind it.
    void answer(MessageButton button, std::function<void()> whenShown = {});
    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;

private:
    MessageButton onMessage(MessageKind kind, const QString& caption, const QString& text,
                            MessageButtons buttons);

    struct Answer {
        MessageButton button;
        std::function<void()> whenShown;
    };

    QList<Answer> m_answers;
    QList<Shown> m_shown;
    MessageHandler m_previous;
};
