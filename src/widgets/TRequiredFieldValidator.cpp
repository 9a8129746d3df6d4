/*
 * Passes when the named property of the control, read as a string and trimmed, is not empty.
 */
#include "widgets/TRequiredFieldValidator.h"

TRequiredFieldValidator::TRequiredFieldValidator(QWidget* control, const QString& message,
                                                 QObject* parent, const QByteArray& property)
    : TValidator(control, message, parent), m_property(property) {
    // Marks the check as requiring input, so TValidators::MarkRequiredFields marks this control.
    setRequiresInput(true);
}

bool TRequiredFieldValidator::Validate() {
    // A control that has been destroyed or was never given makes the check fail.
    return control() && !control()->property(m_property.constData()).toString().trimmed().isEmpty();
}
