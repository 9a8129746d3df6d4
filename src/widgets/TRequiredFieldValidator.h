#pragma once

#include "widgets/TValidator.h"

#include <QByteArray>

// Fails when a text property of the control ("text" unless given) is empty or
// only blanks.
class TRequiredFieldValidator : public TValidator {
    Q_OBJECT

public:
    TRequiredFieldValidator(QWidget* control, const QString& message, QObject* parent = nullptr,
                            const QByteArray& property = QByteArrayLiteral("text"));

    bool Validate() override;

private:
    QByteArray m_property;
};
