/*
 * Keeps the check, and Validate, defined in the class, calls it with this validator.
 */
#include "widgets/TCustomValidator.h"

TCustomValidator::TCustomValidator(QWidget* control, const QString& message, Check check,
                                   QObject* parent)
    : TValidator(control, message, parent), m_check(std::move(check)) {}
