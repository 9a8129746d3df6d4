/*
 * Collects a command's standard output as bytes, its standard error as text and its exit status,
 * whether it ran here or its answer came from the running program.
 */
#include "cli/CommandOutput.h"

void CommandOutput::line(const QString& text) {
    m_out += text.toUtf8() + '\n';
}

void CommandOutput::message(const QString& text) {
    m_err += text + QLatin1Char('\n');
}

void CommandOutput::usageFailure(const QString& command, const QString& text) {
    // With a command the lines read "quorvane start: ..." and "Try "quorvane help start".";
    // without one, "quorvane: ..." and "Try "quorvane help".".
    const QString named = command.isEmpty() ? QString() : QLatin1Char(' ') + command;
    message(QStringLiteral("quorvane%1: %2").arg(named, text));
    message(QStringLiteral("Try \"quorvane help%1\".").arg(named));
    m_status = UsageFailure;
}

CommandOutput CommandOutput::Of(const QByteArray& out, const QString& err, int status) {
    CommandOutput output;
    output.m_out = out;
    output.m_err = err;
    // Any status other than 0 or 2, such as 3 or -1, becomes Failure.
    output.m_status = status == Success || status == UsageFailure ? Status(status) : Failure;
    return output;
}

CommandOutput CommandOutput::Failed(const QString& message) {
    CommandOutput output;
    output.message(QStringLiteral("quorvane: ") + message);
    output.setStatus(Failure);
    return output;
}
