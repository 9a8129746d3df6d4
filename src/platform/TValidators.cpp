#include "platform/TValidators.h"

#include "platform/TErrorProvider.h"
#include "platform/TValidationSummary.h"
#include "platform/TValidator.h"

TValidators::TValidators(TValidationSummary* summary, TErrorProvider* errors, QObject* parent)
    : QObject(parent), m_summary(summary), m_errors(errors) {}

void TValidators::adopt(TValidator* validator) {
    validator->setParent(this);
    m_validators << validator;
}

bool TValidators::Validate() {
    bool valid = true;
    for (TValidator* validator : std::as_const(m_validators)) {
        if (validator->Validate())
            continue;
        valid = false;
        if (m_summary)
            m_summary->Add(validator->message());
        m_errors->SetError(validator->control(), validator->message());
    }
    return valid;
}
