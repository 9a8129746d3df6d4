#pragma once

#include "platform/Duration.h"
#include "widgets/TTypedInput.h"

#include <QAbstractSpinBox>

class TClientDataset;
class TFieldLink;

// A length bound to a duration field: hours however many, minutes and seconds,
// typed as text or stepped with the arrow keys in the part under the cursor.
// One field, one Tab stop. A value the person did not retype keeps its
// fraction of a second. Typing over the untouched value from its start (after
// Home) types a new one, a paste is taken whole, and a text that is no length
// is refused in words.
class TDBDurationEdit : public QAbstractSpinBox, public TTypedInput {
    Q_OBJECT

public:
    TDBDurationEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

    Duration value() const { return m_value; }
    void setValue(Duration value);

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;
    QString TakeTyped() override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void takeText();
    void show(Duration value);

    TFieldLink* m_link;
    Duration m_value;
    // The value before the person began to type: a text refused brings it back.
    Duration m_before;
};
