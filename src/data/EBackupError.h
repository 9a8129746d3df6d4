#pragma once

#include <QString>

#include <stdexcept>

// A backup or restore that did not succeed, with the reason for the user.
class EBackupError : public std::runtime_error {
public:
    explicit EBackupError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
