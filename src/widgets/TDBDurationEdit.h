#pragma once

#include "platform/Duration.h"

#include <QAbstractSpinBox>

class TClientDataset;
class TFieldLink;

// A length bound to a duration field: hours however many, minutes and seconds,
// typed as text or stepped with the arrow keys in the part under the cursor.
// One field, one Tab stop. A value the person did not retype keeps its
// fraction of a second.
class TDBDurationEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    TDBDurationEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

    Duration value() const { return m_value; }
    void setValue(Duration value);

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    void takeText();
    void show(Duration value);

    TFieldLink* m_link;
    Duration m_value;
};
