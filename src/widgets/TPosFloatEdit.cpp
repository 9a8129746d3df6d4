/*
 * A right-aligned line edit whose text format, value conversion and refusal messages all come from
 * its TPosFloatValidator. keyPressEvent lets the line edit handle a key first. If the text did not
 * change, it rebuilds the text the key or paste would have made and shows the validator's reason
 * for refusing it.
 */
#include "widgets/TPosFloatEdit.h"

#include "widgets/TPosFloatValidator.h"
#include "widgets/TTypedInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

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
    // The value is read at the old number of places before they change, then shown again in the
    // new form.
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

void TPosFloatEdit::keyPressEvent(QKeyEvent* event) {
    const QString before = text();
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int replaced = int(selectedText().size());
    QLineEdit::keyPressEvent(event);
    // A changed text means the key was accepted, and a read-only edit gets no explanation.
    if (isReadOnly() || text() != before)
        return;
    const bool paste = event->matches(QKeySequence::Paste);
    if (!paste && !TypedInput::IsTextKey(event))
        return;
    const QString added = paste ? QGuiApplication::clipboard()->text() : event->text();
    if (!added.isEmpty())
        TypedInput::Say(this, m_validator->refusal(QString(before).replace(from, replaced, added)));
}

void TPosFloatEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setValue(Value());
}
