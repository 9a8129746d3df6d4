#pragma once

#include "widgets/TTypedInput.h"

#include <QTimeEdit>

class DateTimeTyping;
class TClientDataset;
class TFieldLink;

// A time of day bound to a time field, typed without spin buttons in the
// locale's short time format (DateTimeTyping reads what is typed). A null
// field shows empty; Delete, or an emptied text taken, empties it again where
// empty is allowed.
class TDBTimeEdit : public QTimeEdit, public TTypedInput {
    Q_OBJECT

public:
    TDBTimeEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

    bool isBlank() const { return m_blank; }
    // Whether the person may empty it (a null field shows empty either way).
    void setEmptyAllowed(bool allowed);

    QString TakeTyped() override;
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    QString textFromDateTime(const QDateTime& dateTime) const override;

private:
    bool typing() const;
    QTime shownTime() const;
    // Shows the time, or empty; the field follows unless the link is showing it.
    void show(std::optional<QTime> time);

    TFieldLink* m_link = nullptr;
    DateTimeTyping* m_typing = nullptr; // made after the base shows its first value
    bool m_blank = true;
    bool m_emptyAllowed = true;
    bool m_showing = false; // show() sets the time, which is then no edit
};
