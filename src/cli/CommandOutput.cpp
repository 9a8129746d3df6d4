#include "cli/CommandOutput.h"

void CommandOutput::line(const QString& text) {
    m_out += text.toUtf8() + '\n';
}

void CommandOutput::message(const QString& text) {
    m_err += text + QLatin1Char('\n');
}

CommandOutput CommandOutput::Of(const QByteArray& out, const QString& err, int status) {
    CommandOutput output;
    output.m_out = out;
    output.m_err = err;
    output.m_status = status == Success || status == UsageFailure ? Status(status) : Failure;
    return output;
}

CommandOutput CommandOutput::Failed(const QString& message) {
    CommandOutput output;
    output.message(QStringLiteral("quorvane: ") + message);
    output.setStatus(Failure);
    return output;
}
