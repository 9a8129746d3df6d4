#pragma once

#include <QDateEdit>

class TClientDataset;
class TFieldLink;

// A date bound to a date field, picked from a pop-up calendar or typed. It can
// hold no date: shown blank and stored as 0 (a null field also shows blank);
// Delete empties it. A blank calendar opens on the current month; typing into a
// blank date, or stepping it up or down, starts from today.
class TDBDateEdit : public QDateEdit {
    Q_OBJECT

public:
    TDBDateEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

    void setPopupCaption(const QString& caption);
    // The date, or 0 when blank.
    double dateValue() const;
    void setDateValue(double value);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFieldLink* m_link;
};
