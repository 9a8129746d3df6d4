#pragma once

#include <QString>

#include <stdexcept>

// A text that cannot be converted to the value it should hold.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
