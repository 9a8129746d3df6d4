#pragma once

#include <QDateEdit>

// A date picked from a pop-up calendar or typed, which can hold no date: shown
// blank and given as 0; Delete empties it. A blank calendar opens on the current
// month; typing into a blank date, or stepping it up or down, starts from today.
class TDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    void setPopupCaption(const QString& caption);
    // The date, or 0 when blank.
    double dateValue() const;
    void setDateValue(double value);
    bool isBlank() const { return date() == minimumDate(); }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
