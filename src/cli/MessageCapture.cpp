#include "cli/MessageCapture.h"

#include "cli/CommandOutput.h"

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
    m_errorShown = m_errorShown || kind == MessageKind::Error;
    if (!(buttons & YesButton)) {
        m_output.message(said);
        return buttons & OkButton ? OkButton : NoButton;
    }
    if (m_answerYes)
        return YesButton;
    m_output.message(said + QStringLiteral("\n(Answered no; --yes answers yes.)"));
    return buttons & NoAnswerButton ? NoAnswerButton : CancelButton;
}
