#pragma once

#include <QString>

#include <stdexcept>

// Why an update check or download could not go on, in words for the user.
class EUpdateError : public std::runtime_error {
public:
    explicit EUpdateError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The user stopped a transfer.
class EUpdateCancelled : public std::runtime_error {
public:
    EUpdateCancelled() : std::runtime_error("cancelled") {}
};
