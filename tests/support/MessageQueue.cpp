#include "support/MessageQueue.h"

#include <QTest>

#include <utility>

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

void MessageQueue::answer(MessageButton button, std::function<void()> whenShown) {
    m_answers << Answer{button, std::move(whenShown)};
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
    const Answer answer = m_answers.takeFirst();
    if (answer.whenShown)
        answer.whenShown();
    return answer.button;
}
