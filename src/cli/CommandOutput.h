#pragma once

#include <QByteArray>
#include <QString>

// What a command gives back, wherever it ran: the bytes for standard output,
// the text for standard error and the exit status.
class CommandOutput {
public:
    enum Status { Success = 0, Failure = 1, UsageFailure = 2 };

    // Bytes for standard output as they are, such as an exported file.
    void write(const QByteArray& bytes) { m_out += bytes; }
    // A line of standard output.
    void line(const QString& text);
    // A line of standard error.
    void message(const QString& text);
    // The command line is wrong: what is wrong, where to read more, status 2.
    // `command` is empty when the line names none.
    void usageFailure(const QString& command, const QString& text);
    void setStatus(Status status) { m_status = status; }

    const QByteArray& out() const { return m_out; }
    const QString& err() const { return m_err; }
    Status status() const { return m_status; }

    // For an answer that came from the running program.
    static CommandOutput Of(const QByteArray& out, const QString& err, int status);
    // A failure with its message, before any command ran.
    static CommandOutput Failed(const QString& message);

private:
    QByteArray m_out;
    QString m_err;
    Status m_status = Success;
};
