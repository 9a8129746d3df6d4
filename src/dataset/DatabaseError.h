#pragma once

#include <QString>

#include <stdexcept>

// An error reported by the database engine, with the engine's own text.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
