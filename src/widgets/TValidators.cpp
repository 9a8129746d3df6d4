/*
 * Runs each adopted check in the order it was added and reports every failure to the error
 * provider and the optional summary. The focus then goes to the first failing control, or to a
 * focusable field inside it. Validate only appends to the summary, so clearing it between runs is
 * left to the caller.
 */
#include "widgets/TValidators.h"

#include "platform/RequiredMark.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TValidationSummary.h"
#include "widgets/TValidator.h"

#include <QWidget>

TValidators::TValidators(TValidationSummary* summary, TErrorProvider* errors, QObject* parent)
    : QObject(parent), m_summary(summary), m_errors(errors) {}

void TValidators::adopt(TValidator* validator) {
    // The validator becomes a child of this object and is deleted with it.
    validator->setParent(this);
    m_validators << validator;
}

namespace {

// A control, or the first field inside a control's row that takes the focus.
QWidget* focusTarget(QWidget* control) {
    // A null control, or one that Tab can reach, is returned as it is.
    if (!control || control->focusPolicy() & Qt::TabFocus)
        return control;
    // findChildren searches every level below the control, so a nested field can take the focus.
    for (QWidget* child : control->findChildren<QWidget*>()) {
        if (child->focusPolicy() & Qt::TabFocus && child->isEnabled())
            return child;
    }
    return control;
}

} // namespace

bool TValidators::Validate() {
    QWidget* firstFailed = nullptr;
    bool valid = true;
    for (TValidator* validator : std::as_const(m_validators)) {
        if (validator->Validate())
            continue;
        // Only the control of the first failure is kept as the focus target.
        if (valid)
            firstFailed = validator->control();
        valid = false;
        if (m_summary)
            m_summary->Add(validator->message());
        // m_errors is used without a null check, so it must be given; the summary may be null.
        m_errors->SetError(validator->control(), validator->message());
    }
    // The first field to mend takes the focus, whatever a check focused on its way.
    if (QWidget* target = focusTarget(firstFailed))
        target->setFocus(Qt::OtherFocusReason);
    return valid;
}

void TValidators::MarkRequiredFields() const {
    for (TValidator* validator : m_validators) {
        if (validator->requiresInput())
            MarkRequired(validator->control());
    }
}
