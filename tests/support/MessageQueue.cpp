#include "support/MessageQueue.h"

#include <QTest>

MessageQueue::MessageQueue() {
    m_previous = SetMessageHandler(
        [this](MessageKind kind, const QString& caption, const QString& text,
               MessageButtons buttons) { return onMessage(kind, caption, text, buttons); });
}

MessageQueue::~MessageQueue() {
    SetMessageHandler(m_previous);
    if (!m_answers.isEmpty())
        QTest::qFail("a queued message-box answer was never used", __FILE__, __LINE__);
}

void MessageQueue::answer(MessageButton button) {
    m_answers << button;
}

QStringList MessageQueue::texts() const {
    QStringList list;
    for (const Shown& box : m_shown)
        list << box.text;
    return list;
}

MessageButton MessageQueue::onMessage(MessageKind kind, const QString& caption, const QString& text,
                                      MessageButtons buttons) {
    m_shown << Shown{kind, caption, text, buttons};
    if (buttons == NoButton)
        return NoButton; // a notice shown without waiting for the user
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__,
                     __LINE__);
        return buttons & CancelButton ? CancelButton
                                      : (buttons & NoAnswerButton ? NoAnswerButton : OkButton);
    }
    return m_answers.takeFirst();
}
