#pragma once

#include "widgets/TTypedInput.h"

#include <QTimeEdit>

class DateTimeTyping;

// A time of day that always holds one, typed as people type it
// (DateTimeTyping reads the text whole, or refuses it in words).
class TTimeOfDayEdit : public QTimeEdit, public TTypedInput {
    Q_OBJECT

public:
    explicit TTimeOfDayEdit(QWidget* parent = nullptr);

    QString TakeTyped() override;

protected:
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

private:
    bool typing() const;

    DateTimeTyping* m_typing = nullptr; // made after the base shows its first value
};
