#pragma once

#include "widgets/TValidator.h"

#include <functional>

// A check written by the dialog. The check returns whether the input is valid and
// may change the message (setMessage) before it fails.
class TCustomValidator : public TValidator {
    Q_OBJECT

public:
    using Check = std::function<bool(TCustomValidator&)>;

    TCustomValidator(QWidget* control, const QString& message, Check check,
                     QObject* parent = nullptr);

    bool Validate() override { return m_check(*this); }

private:
    Check m_check;
};
