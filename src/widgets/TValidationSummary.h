#pragma once

#include <QObject>
#include <QStringList>

// The messages of the checks that failed in the last run, in the order they ran.
class TValidationSummary : public QObject {
    Q_OBJECT

public:
    explicit TValidationSummary(QObject* parent = nullptr);

    void Clear() { m_messages.clear(); }
    void Add(const QString& message) { m_messages << message; }
    const QStringList& Messages() const { return m_messages; }
    // One message a line.
    QString Text() const;

private:
    QStringList m_messages;
};
