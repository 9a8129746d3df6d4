#include "widgets/TPosFloatEdit.h"

#include "widgets/TPosFloatValidator.h"

TPosFloatEdit::TPosFloatEdit(QWidget* parent)
    : QLineEdit(parent), m_validator(new TPosFloatValidator(this)) {
    setValidator(m_validator);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0.0);
}

int TPosFloatEdit::DecimalPlaces() const {
    return m_validator->decimalPlaces();
}

void TPosFloatEdit::setDecimalPlaces(int places) {
    const double value = Value();
    m_validator->setDecimalPlaces(places);
    setValue(value);
}

void TPosFloatEdit::setUpperBound(std::optional<double> bound) {
    m_validator->setUpperBound(bound);
}

double TPosFloatEdit::Value() const {
    return m_validator->toValue(text());
}

void TPosFloatEdit::setValue(double value) {
    setText(m_validator->toText(value));
}

void TPosFloatEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setValue(Value());
}
