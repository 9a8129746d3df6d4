/*
 * Keeps the control in a QPointer, which becomes null if the control is destroyed.
 */
#include "widgets/TValidator.h"

TValidator::TValidator(QWidget* control, const QString& message, QObject* parent)
    : QObject(parent), m_control(control), m_message(message) {}
