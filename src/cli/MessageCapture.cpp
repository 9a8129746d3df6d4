/*
 * Sets a message handler for as long as the object lives and puts the previous one back when it is
 * destroyed. Each box then goes to Show, which writes its text as a line of command output. Show
 * answers a question Yes while --yes still allows it, and otherwise No or Cancel. It also records
 * whether any box counts as a failure.
 */
#include "cli/MessageCapture.h"

#include "cli/CommandOutput.h"

namespace {

// Tries of a step that fails each time: the first and this many more.
constexpr int AgreeLimit = 3;

} // namespace

MessageCapture::MessageCapture(CommandOutput& output, bool answerYes)
    : m_output(output), m_answerYes(answerYes) {
    m_previous =
        SetMessageHandler([this](MessageKind kind, const QString&, const QString& text,
                                 MessageButtons buttons) { return Show(kind, text, buttons); });
}

MessageCapture::~MessageCapture() {
    SetMessageHandler(m_previous);
}

MessageButton MessageCapture::Show(MessageKind kind, const QString& text, MessageButtons buttons) {
    QString said = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed();
    const bool question = buttons & YesButton;
    // The count is read before it grows, so the first three askings with the same first line get
    // Yes and the fourth gets No. CRLF becomes LF first, so both line endings give the same key.
    if (question && m_answerYes && m_agreed[said.section(QLatin1Char('\n'), 0, 0)]++ < AgreeLimit)
        return YesButton;
    // A question that gets here is answered no, so it marks the command failed, just as a warning
    // or an error does.
    m_failed = m_failed || question || kind == MessageKind::Error || kind == MessageKind::Warning;
    if (!question) {
        m_output.message(said);
        // A plain message is closed with OK when the box offers it, else with NoButton.
        return buttons & OkButton ? OkButton : NoButton;
    }
    m_output.message(said + (m_answerYes ? QStringLiteral("\n(Answered no: --yes answered yes "
                                                          "%1 times already.)")
                                               .arg(AgreeLimit)
                                         : QStringLiteral("\n(Answered no; --yes answers yes.)")));
    return buttons & NoAnswerButton ? NoAnswerButton : CancelButton;
}
