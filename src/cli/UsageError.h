#pragma once

#include <stdexcept>

#include <QString>

// The command line itself is wrong: an unknown command or option, a missing or
// malformed value, values that contradict each other. Exit status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
