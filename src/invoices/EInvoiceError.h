#pragma once

#include <stdexcept>

#include <QString>

// An invoice that cannot be made or changed as asked; the message says why.
class EInvoiceError : public std::runtime_error {
public:
    explicit EInvoiceError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
