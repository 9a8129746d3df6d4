#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// One check of a dialog's input. A failing check is reported with its message
// beside its control (which may be none).
class TValidator : public QObject {
    Q_OBJECT

public:
    TValidator(QWidget* control, const QString& message, QObject* parent = nullptr);

    QWidget* control() const { return m_control; }
    // A check may mark another control than its own for the failure at hand.
    void setControl(QWidget* control) { m_control = control; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }

    // The check refuses an empty field: the field is marked as required.
    bool requiresInput() const { return m_requiresInput; }
    void setRequiresInput(bool value) { m_requiresInput = value; }

    virtual bool Validate() = 0;

private:
    QPointer<QWidget> m_control;
    QString m_message;
    bool m_requiresInput = false;
};
