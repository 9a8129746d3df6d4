#pragma once

#include <QString>

#include <stdexcept>

// An import, or the removal of one, refused for a reason in words; nothing
// was written.
class EImportRefused : public std::runtime_error {
public:
    explicit EImportRefused(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
