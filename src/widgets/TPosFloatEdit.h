#pragma once

#include <QLineEdit>

#include <optional>

class TPosFloatValidator;

// A right-aligned edit for a non-negative decimal number with a fixed number of
// decimal places, the locale's separators and an optional upper bound. Keys that
// would make the text invalid are refused, and the field says why; the text is
// shown in full form (with its decimal places) whenever the value is set and
// when the edit is left.
class TPosFloatEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TPosFloatEdit(QWidget* parent = nullptr);

    int DecimalPlaces() const;
    void setDecimalPlaces(int places);
    void setUpperBound(std::optional<double> bound);

    double Value() const;
    void setValue(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TPosFloatValidator* m_validator;
};
