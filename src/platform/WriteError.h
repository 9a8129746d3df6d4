#pragma once

#include <QString>

#include <stdexcept>

// A file that could not be written, with the reason.
class EWriteError : public std::runtime_error {
public:
    explicit EWriteError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
