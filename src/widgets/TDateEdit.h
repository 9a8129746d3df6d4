#pragma once

#include "widgets/TTypedInput.h"

#include <QDateEdit>

class DateTimeTyping;

// A date picked from a pop-up calendar or typed, which can hold no date: shown
// blank and given as 0; Delete empties it, and so does taking an emptied text.
// A blank calendar opens on the current month; stepping a blank date up or down
// starts from today. Typed text is read whole (DateTimeTyping).
class TDateEdit : public QDateEdit, public TTypedInput {
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    void setPopupCaption(const QString& caption);
    // The date, or 0 when blank.
    double dateValue() const;
    void setDateValue(double value);
    bool isBlank() const { return date() == minimumDate(); }

    void stepBy(int steps) override;
    QString TakeTyped() override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

private:
    bool typing() const;

    DateTimeTyping* m_typing = nullptr; // made after the base shows its first value
};
