#pragma once

#include <stdexcept>

#include <QString>

// The command was understood but could not be carried out: a name that
// matches nothing, a file that cannot be written, a refusal of the program's
// rules. Exit status 1.
class CommandFailure : public std::runtime_error {
public:
    explicit CommandFailure(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
