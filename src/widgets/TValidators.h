#pragma once

#include <QList>
#include <QObject>

class TErrorProvider;
class TValidationSummary;
class TValidator;

// A dialog's checks, run in the order they were added. Each failing check adds its
// message to the summary, when there is one, and marks its control; the first
// failing control takes the focus.
class TValidators : public QObject {
    Q_OBJECT

public:
    TValidators(TValidationSummary* summary, TErrorProvider* errors, QObject* parent = nullptr);

    // Takes the validator as a child; returns it.
    template <class Validator> Validator* Add(Validator* validator) {
        adopt(validator);
        return validator;
    }
    // True when every check passed.
    bool Validate();
    // Marks the fields the checks require, once the dialog's labels are in place.
    void MarkRequiredFields() const;

private:
    void adopt(TValidator* validator);

    TValidationSummary* m_summary;
    TErrorProvider* m_errors;
    QList<TValidator*> m_validators;
};
